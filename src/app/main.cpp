// Program entry. The full start-up sequence (command line, application object, engine, main
// window) grows here as those layers land; for now the program opens its window and quits cleanly.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarel"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumarel"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
