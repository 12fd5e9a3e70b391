#include "platform/xml/XmlNode.h"

#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlTreeData.h"

XmlNodeKind XmlNode::kind() const
{
    return m_data ? m_data->kind : XmlNodeKind::Element;
}

bool XmlNode::isElement() const
{
    return m_data && m_data->kind == XmlNodeKind::Element;
}

bool XmlNode::isText() const
{
    return m_data && m_data->kind == XmlNodeKind::Text;
}

bool XmlNode::isComment() const
{
    return m_data && m_data->kind == XmlNodeKind::Comment;
}

XmlElement XmlNode::toElement() const
{
    return isElement() ? XmlElement(m_data) : XmlElement();
}

const std::string& XmlNode::value() const
{
    return m_data ? m_data->value : XmlTree::emptyString();
}
