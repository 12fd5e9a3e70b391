#include "platform/xml/XmlAttribute.h"

#include "platform/xml/XmlTreeData.h"

const std::string& XmlAttribute::name() const
{
    return m_data ? m_data->name : XmlTree::emptyString();
}

const std::string& XmlAttribute::value() const
{
    return m_data ? m_data->value : XmlTree::emptyString();
}

void XmlAttribute::setValue(std::string_view value)
{
    if (m_data)
        m_data->value.assign(value.data(), value.size());
}
