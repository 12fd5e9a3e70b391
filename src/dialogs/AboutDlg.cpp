#include "dialogs/AboutDlg.h"

#include "core/AppVersion.h"
#include "core/Logger.h"
#include "core/StartupOptions.h"
#include "widgets/AutoscrollTextBrowser.h"
#include "widgets/ColorSchemeSetting.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTextBrowser>
#include <QThread>
#include <QUrl>

#include <cstdlib>

namespace AboutDlgDetail {
constexpr const char* productName = "Lumarel";

QDate buildDate()
{
    // __DATE__ pads a one-digit day with a space ("Dec  4 2026").
    const QDate date = QDate::fromString(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.isValid() ? date : QDate::currentDate();
}
} // namespace AboutDlgDetail

AboutDlg::AboutDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About %1").arg(QLatin1String(AboutDlgDetail::productName)));
    m_background.load(QStringLiteral(":/res/lm-dlg@2x.jpg"));
    m_background.setDevicePixelRatio(2.0);
    m_width = m_background.width() / 2;
    m_height = m_background.height() / 2;
    setFixedSize(m_width, m_height);
    qDebug() << "background bitmap scale: " << m_background.devicePixelRatio();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_browser = new AutoscrollTextBrowser(this);
    m_browser->setReadOnly(true);
    const int browserWidth = static_cast<int>(m_width * 0.93);
    const int browserHeight = static_cast<int>(m_height * 0.59);
    const int top = static_cast<int>(((m_height - browserHeight) / 2) * 1.12);
    m_browser->setGeometry((m_width - browserWidth) / 2, top, browserWidth, browserHeight);

    QFile page(QStringLiteral(":/res/credits-en.html"));
    QString html;
    if (page.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(page.readAll());
    m_browser->setHtml(fillCreditsPage(html));

    // The picture shows through the text area.
    QColor base = m_browser->palette().color(QPalette::Base);
    base.setAlpha(220);
    QWidget* viewport = m_browser->viewport();
    if (viewport->autoFillBackground()) {
        QPalette palette = viewport->palette();
        palette.setColor(QPalette::Base, base);
        viewport->setPalette(palette);
    } else {
        QPalette palette = m_browser->palette();
        palette.setColor(QPalette::Base, base);
        m_browser->setPalette(palette);
        QPalette clear = viewport->palette();
        clear.setColor(QPalette::Base, Qt::transparent);
        viewport->setPalette(clear);
    }

    m_browser->setOpenExternalLinks(true);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &AboutDlg::onAnchorClicked);
}

AboutDlg::~AboutDlg() = default;

QString AboutDlg::fillCreditsPage(QString page)
{
    page.replace(QLatin1String("APP_NAME"), QLatin1String(AboutDlgDetail::productName));
    page.replace(QLatin1String("POINTVER"), AppVersion::text() + QStringLiteral(" (Intel)"));
    page.replace(QLatin1String("BUILD_DATE"), QLocale::system().toString(AboutDlgDetail::buildDate(), QLocale::LongFormat));
    page.replace(QLatin1String("FONT_SIZE"), QString::number(8.0 * 4.0 / 3.0, 'f', 1));
    page.replace(QLatin1String("LINK_COLOR"), isDarkColorScheme() ? QStringLiteral("#419CFF") : QStringLiteral("#0068DA"));
    static const char* const translated[] = {
        QT_TR_NOOP("Developed by"),
        QT_TR_NOOP("Conception and Design"),
        QT_TR_NOOP("Translations"),
        QT_TR_NOOP("Software Development &amp; Testing"),
        QT_TR_NOOP("Libraries and Modules"),
        QT_TR_NOOP("License terms"),
        QT_TR_NOOP("View our license terms"),
        // Each language may point to its own page of the licence terms.
        QT_TR_NOOP("https://lumarel.example/license"),
    };
    for (const char* text : translated)
        page.replace(QLatin1String(text), tr(text));
    page.replace(QLatin1String("DEBUG_LINKS"),
                 startupOptions().debugMode
                     ? QStringLiteral("<p>Debug: <a href=\"#crash\">crash</a> &middot; <a href=\"#freeze\">freeze</a></p>")
                     : QString());
    return page;
}

void AboutDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_background);
}

void AboutDlg::onAnchorClicked(const QUrl& url)
{
    const QString address = url.toString();
    if (address == QLatin1String("#crash")) {
        logWarning("about to crash in order to test the crash handler");
        std::abort();
    } else if (address == QLatin1String("#freeze")) {
        logWarning("about to freeze in order to test the crash handler");
        for (;;)
            QThread::sleep(1);
    }
}
