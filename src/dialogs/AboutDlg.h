#pragma once
// AboutDlg: the modal about box. A background picture fills the fixed-size window (half the
// picture's pixel size: the picture is drawn at device pixel ratio 2) and a translucent, scrollable
// credits page sits on it: name, version and build date, maker, contributors and the libraries used
// with their licences. The page is the resource template ":/res/credits-en.html" with its
// placeholders filled (fillCreditsPage). External links open in the system's web browser.
//
// In debug mode (--debugMode) the page offers two links that exercise the crash handler: "#crash"
// ends the program with a crash, "#freeze" blocks the GUI thread.
//
// Threads: GUI thread only. Built on the caller's stack for one exec().
#include <QDialog>
#include <QPixmap>

class QTextBrowser;
class QUrl;

class AboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDlg(QWidget* parent = nullptr);
    ~AboutDlg() override;

    /// The template with every placeholder replaced (plain, case-sensitive text replacement).
    static QString fillCreditsPage(QString page);

    QTextBrowser* browser() const { return m_browser; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onAnchorClicked(const QUrl& url);

    QPixmap m_background;
    int m_width = 0;  ///< pixels
    int m_height = 0; ///< pixels
    QTextBrowser* m_browser = nullptr;
};
