// Writes the sample library's media and its catalogue at build time:
//   lumarel_sample_media <catalogue template> <media folder> <catalogue out>
// Exit 0 when every file was written; else 1 with the reason on standard error.
#include "Engine/generator/SampleMedia.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: lumarel_sample_media <catalogue template> <media folder> <catalogue out>\n");
        return 1;
    }
    QString error;
    if (!SampleMedia::writeCatalog(arguments[1], arguments[2], arguments[3], &error)) {
        std::fprintf(stderr, "lumarel_sample_media: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
