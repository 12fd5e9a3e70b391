#pragma once
// What the real program knows about its panes, read through its accessibility tree (AT-SPI on a
// private bus, AccessibleTexts) instead of from pixels: the "Document panes" node (the GPU
// window's drawing: "frames", "drawing: current|pending"), one node per document shown (its
// facts, "analysis: running|done") and one per pane (its kind as name, its facts as
// description, its rectangle on the screen). The facts are "key: value" pairs joined by "; "
// (the program's PaneFacts); numbers carry their unit after a space.
//
// read() takes one snapshot; waitFor(predicate, limit) polls snapshots until the predicate holds;
// settle() waits until every document shown has its analysis done and the GPU window has
// presented every frame it asked for. A reader that does not find what it looks for reports at
// once what it did find; the failure hook (when set) saves the picture.
//
// The path of the "Document panes" node is kept; the documents and panes below it are read anew
// each time, since panes come and go with the layout.
#include "AccessibleTexts.h"

#include <QElapsedTimer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class ProgramState
{
public:
    /// "key: value" pairs of a description.
    struct Facts
    {
        std::map<QString, QString> values;

        static Facts parse(const QString& text)
        {
            Facts f;
            for (const QString& pair : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
                const qsizetype colon = pair.indexOf(QStringLiteral(": "));
                if (colon > 0)
                    f.values[pair.left(colon)] = pair.mid(colon + 2);
            }
            return f;
        }
        bool has(const QString& key) const { return values.count(key) != 0; }
        QString text(const QString& key) const
        {
            const auto found = values.find(key);
            return found != values.end() ? found->second : QString();
        }
        /// The number a value starts with ("1.5 s" gives 1.5); NaN when there is none.
        double number(const QString& key) const
        {
            bool ok = false;
            const double v = text(key).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
            return ok ? v : std::nan("");
        }
        /// "<a> to <b> s" as (a, b); nothing for "none" or a missing key.
        std::optional<std::pair<double, double>> span(const QString& key) const
        {
            const QStringList parts = text(key).split(QLatin1Char(' '));
            bool a = false;
            bool b = false;
            if (parts.size() < 3 || parts[1] != QStringLiteral("to"))
                return std::nullopt;
            const double start = parts[0].toDouble(&a);
            const double end = parts[2].toDouble(&b);
            if (!a || !b)
                return std::nullopt;
            return std::make_pair(start, end);
        }
    };

    struct Pane
    {
        QString name;
        QString description;
        Facts facts;
        QRect rect; ///< on the screen, logical pixels
    };

    struct Document
    {
        QString name;
        QString description;
        Facts facts;
        QRect rect;
        std::vector<Pane> panes;

        /// The panes of a kind, in pane-id order.
        std::vector<const Pane*> panesNamed(const QString& kind) const
        {
            std::vector<const Pane*> found;
            for (const Pane& p : panes)
                if (p.name == kind)
                    found.push_back(&p);
            return found;
        }
        const Pane* pane(const QString& kind) const
        {
            const std::vector<const Pane*> found = panesNamed(kind);
            return found.empty() ? nullptr : found.front();
        }
        bool analysisDone() const { return facts.text(QStringLiteral("analysis")) == QStringLiteral("done"); }
    };

    struct Snapshot
    {
        bool found = false; ///< the "Document panes" node was there
        QString description;
        QRect rect; ///< of the "Document panes" node: where the GPU window belongs on the screen
        Facts drawing;
        std::vector<Document> documents;

        bool drawingCurrent() const { return drawing.text(QStringLiteral("drawing")) == QStringLiteral("current"); }
        double frames() const { return drawing.number(QStringLiteral("frames")); }
        /// The document of that name (the window title's part), else null.
        const Document* document(const QString& name) const
        {
            for (const Document& d : documents)
                if (d.name == name)
                    return &d;
            return nullptr;
        }
        std::string describe() const
        {
            std::ostringstream out;
            if (!found)
                return "no \"Document panes\" node in the program's accessibility tree";
            out << "Document panes at " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
                << ": " << description.toStdString();
            for (const Document& d : documents) {
                out << "\n  document \"" << d.name.toStdString() << "\" " << d.description.toStdString();
                for (const Pane& p : d.panes)
                    out << "\n    " << p.name.toStdString() << " at " << p.rect.x() << "," << p.rect.y() << " "
                        << p.rect.width() << "x" << p.rect.height() << ": " << p.description.toStdString();
            }
            return out.str();
        }
    };

    explicit ProgramState(AccessibleTexts& bus) : m_bus(bus) {}

    /// Called with a short reason when a wait fails (a test saves its screenshot there).
    std::function<void(const QString& reason)> onFailure;

    /// One snapshot of the program's panes.
    Snapshot read()
    {
        Snapshot s;
        if (!m_holder || !m_bus.descriptionOf(*m_holder))
            m_holder = findHolder();
        if (!m_holder)
            return s;
        const std::optional<QString> description = m_bus.descriptionOf(*m_holder);
        if (!description)
            return s;
        s.found = true;
        s.description = *description;
        s.rect = m_bus.extentsOf(*m_holder).value_or(QRect());
        s.drawing = Facts::parse(*description);
        for (const AccessibleTexts::Ref& ref : m_bus.children(*m_holder)) {
            Document d;
            d.name = m_bus.nameOf(ref);
            d.description = m_bus.descriptionOf(ref).value_or(QString());
            d.facts = Facts::parse(d.description);
            d.rect = m_bus.extentsOf(ref).value_or(QRect());
            for (const AccessibleTexts::Ref& paneRef : m_bus.children(ref)) {
                Pane p;
                p.name = m_bus.nameOf(paneRef);
                p.description = m_bus.descriptionOf(paneRef).value_or(QString());
                p.facts = Facts::parse(p.description);
                p.rect = m_bus.extentsOf(paneRef).value_or(QRect());
                d.panes.push_back(p);
            }
            s.documents.push_back(d);
        }
        return s;
    }

    /// Polls snapshots until `holds` accepts one (a few milliseconds apart) or `limitMs` passes;
    /// the last snapshot read is kept (last()). On failure the hook runs with `what`.
    template <typename Holds>
    bool waitFor(Holds holds, int limitMs, const QString& what = QStringLiteral("state"))
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            m_last = read();
            if (holds(m_last))
                return true;
            if (timer.elapsed() > limitMs) {
                if (onFailure)
                    onFailure(what);
                return false;
            }
            QThread::msleep(15);
        }
    }

    /// Until the GPU window shows a document (the one named `document` when given), every
    /// document shown has its analysis done, and the GPU window has presented every frame it asked
    /// for -- read twice around the documents, with the same frame count both times, so that
    /// nothing was drawn in between.
    bool settle(int limitMs = 60000, const QString& document = QString())
    {
        return waitFor(
            [&](const Snapshot& s) {
                if (!s.found || !s.drawingCurrent() || s.documents.empty())
                    return false;
                if (!document.isEmpty() && s.document(document) == nullptr)
                    return false;
                for (const Document& d : s.documents)
                    if (!d.analysisDone() || d.panes.empty())
                        return false;
                const std::optional<QString> again = m_bus.descriptionOf(*m_holder);
                return again && *again == s.description;
            },
            limitMs, QStringLiteral("settled"));
    }

    const Snapshot& last() const { return m_last; }
    /// The last snapshot, for a failure message.
    std::string report() const { return m_last.describe(); }

private:
    /// The "Document panes" node below the program's windows (breadth first).
    std::optional<AccessibleTexts::Ref> findHolder()
    {
        for (const AccessibleTexts::Ref& root : m_bus.applications()) {
            std::vector<AccessibleTexts::Ref> queue;
            for (const AccessibleTexts::Ref& top : m_bus.children(root))
                queue.push_back(top);
            for (std::size_t i = 0; i < queue.size() && i < 5000; ++i) {
                if (m_bus.nameOf(queue[i]) == QStringLiteral("Document panes"))
                    return queue[i];
                for (const AccessibleTexts::Ref& child : m_bus.children(queue[i]))
                    queue.push_back(child);
            }
        }
        return std::nullopt;
    }

    AccessibleTexts& m_bus;
    std::optional<AccessibleTexts::Ref> m_holder;
    Snapshot m_last;
};
