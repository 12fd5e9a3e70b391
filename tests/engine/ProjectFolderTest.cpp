// Project folders: each kind of document saved as a project, reopened and compared (samples,
// slider XML, offsets, the project flag) -- among them an MP3's source record and a source on
// another file system; a second save writes the same folder; missing media; the
// retired second-track entry; a project.xml that cannot be written fails the save; a table of
// hostile project.xml files, each refused or read safely without opening a file outside the folder;
// and names that are no usable project.xml or manifest, each refused at once, small, and with no
// file left open.
#include "SessionTestSupport.h"
#include "FFmpegTestSupport.h"
#include "common/ChildRun.h"
#include "common/HostileFile.h"
#include "common/PeakMemory.h"

#include "Engine/filestore/MediaFileCache.h"
#include "Engine/session/ProjectFile.h"
#include "platform/xml/XmlDocument.h"
#include "common/ChildEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace SessionTestSupport;

namespace ProjectFolderTests {

/// What a reopened document must give back.
struct DocumentState
{
    std::vector<short> primary;
    std::vector<short> reference;
    std::string sliders;
    int primaryOffset = 0;
    int referenceOffset = 0;
};

std::string sliderXml(FileSessionImplementation& doc)
{
    XmlDocument out(SliderData::elementName);
    doc.getSliderData().writeXML(out.root());
    return out.toString();
}

DocumentState stateOf(FileSessionImplementation& doc)
{
    DocumentState state;
    state.primary = trackSamples(*doc.getPrimaryTrack());
    if (doc.getReferenceTrack() && doc.getReferenceTrack()->getFrameCount() > 0) {
        state.reference = trackSamples(*doc.getReferenceTrack());
        state.referenceOffset = doc.getTrackOffset(2);
    }
    state.sliders = sliderXml(doc);
    state.primaryOffset = doc.getTrackOffset(1);
    return state;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(data), data.size());
}

class ProjectFolders : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        engine->getMediaCache().setFolder(TestEnv::makeTempDir(QStringLiteral("mediacache")));
    }

    /// Timeline notes, so that the slider XML has something to compare.
    static void addNotes(FileSessionImplementation& doc)
    {
        SliderData& sliders = doc.getSliderData();
        sliders.setTemporal(true);
        sliders.sliders.clear();
        for (int i = 0; i < 3; ++i) {
            Slider note;
            note.begin = 0.1f * float(i);
            note.end = note.begin + 0.05f;
            note.fundamental = 220.0f * float(i + 1);
            sliders.sliders.push_back(note);
        }
        sliders.numSliders = 3;
    }

    /// A one-track document opened from a WAV, edited (a cut) and given notes.
    FileSession* editedDocument(const char* name = "take.wav", int frames = 48000)
    {
        const std::string file = path(name);
        EXPECT_TRUE(writeWav(file, 1, frames));
        FileSession* session = openDocument(file);
        deleteFrames(*session->getImplementation(), FrameRange(1000, 3000));
        addNotes(*session->getImplementation());
        return session;
    }

    /// A document with a second (reference) track of its own samples.
    FileSession* twoTracks()
    {
        FileSession* session = editedDocument("primary.wav");
        FileSessionImplementation* doc = session->getImplementation();
        const std::string reference = path("reference.wav");
        EXPECT_TRUE(writeWav(reference, 1, 24000, [](int f, int) { return short(100 + f % 1000); }));
        EXPECT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
        doc->setupReferenceTrack();
        doc->setTrackOffset(2, 500);
        return session;
    }

    /// Opens `folder` in a new document; the test fails when it does not open.
    FileSession* reopen(const std::string& folder)
    {
        FileSession* session = newDocument();
        EXPECT_TRUE(session->openProject(folder, nullptr)) << messages().join(QLatin1Char('\n')).toStdString();
        return session;
    }

    static void expectSame(const DocumentState& reopened, const DocumentState& saved)
    {
        EXPECT_EQ(reopened.primary, saved.primary) << "the same samples, sample for sample";
        EXPECT_EQ(reopened.reference, saved.reference);
        EXPECT_EQ(reopened.sliders, saved.sliders) << "the same slider XML, byte for byte";
        EXPECT_EQ(reopened.primaryOffset, saved.primaryOffset);
        EXPECT_EQ(reopened.referenceOffset, saved.referenceOffset);
    }

    /// The project.xml of `folder`, parsed.
    static XmlDocument projectXml(const std::string& folder)
    {
        return XmlDocument::parse(fileBytes(QString::fromStdString(folder + "/project.xml")).toStdString());
    }
};

TEST_F(ProjectFolders, AnUneditedOneTrackDocumentIsSavedWholeAndReopensTheSame)
{
    const std::string file = path("take.wav");
    ASSERT_TRUE(writeWav(file, 2, 30000));
    FileSession* session = openDocument(file);
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_FALSE(session->hasProjectData()) << "a WAV is saved as a sound file";
    const QByteArray original = fileBytes(QString::fromStdString(file));
    const DocumentState saved = stateOf(*doc);
    const std::string folder = path("take.lmproj");

    ASSERT_TRUE(session->saveProject(folder + "/", nullptr, false));
    EXPECT_TRUE(doc->isProjectDocument());
    EXPECT_TRUE(session->hasProjectData());
    EXPECT_EQ(session->getFilePath(), folder);
    EXPECT_TRUE(FileSession::isProjectPath(folder));
    EXPECT_FALSE(FileSession::isProjectPath(""));
    EXPECT_FALSE(FileSession::isProjectPath(path("nowhere")));
    EXPECT_EQ(fileBytes(QString::fromStdString(file)), original) << "the original file is untouched";

    const XmlDocument xml = projectXml(folder);
    const XmlElement root = xml.root();
    EXPECT_EQ(root.name(), "LumarelProject");
    EXPECT_EQ(root.findAttribute("releaseVersion").value(), "7");
    const XmlElement media = root.findChild("Media");
    ASSERT_EQ(media.countChildren("File"), 1);
    EXPECT_EQ(media.findChild("File").findAttribute("role").value(), "1");
    EXPECT_EQ(media.findChild("File").findAttribute("path").value(), "media/audio.wav");
    EXPECT_EQ(media.findChild("File").findAttribute("reference").value(), "0");
    EXPECT_TRUE(root.findChild("AudioData") && root.findChild("Sliders"));
    EXPECT_FALSE(root.findChild("ReferenceAudioData"));
    EXPECT_EQ(root.findChild("StreamPlacements").findAttribute("saved").value(), "1");

    FileSession* reopened = reopen(folder);
    expectSame(stateOf(*reopened->getImplementation()), saved);
    EXPECT_TRUE(reopened->isProject());
    EXPECT_FALSE(reopened->hasUnsavedChanges());
}

TEST_F(ProjectFolders, AnEditedDocumentReopensExactlyAndASecondSaveWritesTheSameFolder)
{
    FileSession* session = editedDocument();
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_FALSE(session->hasProjectData());
    const std::string folder = path("edited.lmproj");
    const DocumentState saved = stateOf(*doc);
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    expectSame(stateOf(*doc), saved);

    // A second save of the project, after another edit, writes the same folder.
    deleteFrames(*doc, FrameRange(0, 500));
    EXPECT_TRUE(doc->isModified());
    const DocumentState again = stateOf(*doc);
    ASSERT_TRUE(session->saveProject(session->getFilePath(), nullptr, false));
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("media"), QStringLiteral("project.xml")}));
    EXPECT_EQ(QDir(QString::fromStdString(folder + "/media")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("audio.wav")});
    session->closeFile();
    expectSame(stateOf(*reopen(folder)->getImplementation()), again);
}

TEST_F(ProjectFolders, ADocumentConvertedFromMp3KeepsItsSourceRecordAndTheMp3StaysUntouched)
{
    const QString wav = QString::fromStdString(path("voice.wav"));
    ASSERT_TRUE(writeWav(wav.toStdString(), 1, 44100, testSample, 44100));
    const std::string mp3 = path("voice.mp3");
    FFmpegTestSupport::makeMedia({QStringLiteral("-i"), wav, QStringLiteral("-c:a"), QStringLiteral("libmp3lame"),
                                  QString::fromStdString(mp3)});
    const QByteArray mp3Bytes = fileBytes(QString::fromStdString(mp3));
    FileSession* session = openDocument(mp3);
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_TRUE(session->hasProjectData()) << "an MP3's edits are kept in a project";
    deleteFrames(*doc, FrameRange(100, 4000));
    addNotes(*doc);
    const DocumentState saved = stateOf(*doc);
    const std::string folder = path("voice.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));

    const QFileInfo info(QString::fromStdString(mp3));
    const XmlDocument xml = projectXml(folder);
    const XmlElement media = xml.root().findChild("Media");
    ASSERT_EQ(media.countChildren("File"), 2);
    const XmlElement source = media.findChild("File", 1);
    EXPECT_EQ(source.findAttribute("fileNumber").value(), "-1");
    EXPECT_EQ(source.findAttribute("reference").value(), "1");
    EXPECT_EQ(source.findAttribute("srcPath").value(), mp3);
    EXPECT_EQ(source.findAttribute("path").value(), "../voice.mp3");
    EXPECT_EQ(source.findAttribute("srcSize").value(), std::to_string(info.size()));
    EXPECT_EQ(source.findAttribute("srcMTime").value(), std::to_string(info.lastModified().toMSecsSinceEpoch()));

    FileSession* reopened = reopen(folder);
    expectSame(stateOf(*reopened->getImplementation()), saved);
    const FileSessionImplementation::SourceInfo& record = reopened->getImplementation()->getSourceInfo();
    EXPECT_EQ(record.path, mp3);
    EXPECT_EQ(record.size, info.size());
    EXPECT_EQ(record.modificationTimeMs, info.lastModified().toMSecsSinceEpoch());
    EXPECT_EQ(fileBytes(QString::fromStdString(mp3)), mp3Bytes) << "the MP3 is untouched";
}

// A source on another file system than the project folder: its entry keeps the source's path and
// no relative path. The other file system is a tmpfs mounted in a private mount namespace of a
// child process (skipped where mounting is not allowed).
TEST_F(ProjectFolders, ASourceOnAnotherFileSystemIsRecordedWithoutARelativePath)
{
    const auto run = ChildRun::runCase(ChildEntry::filter("ProjectFolders", "SourceOnAnotherFileSystemChild"),
                                       {{QStringLiteral("LUMAREL_PROJECT_VOLUME_FOLDER"),
                                         TestEnv::makeTempDir(QStringLiteral("projectvolume"))}},
                                       240000);
    if (run.finished && run.exitCode == 0 && run.skipped())
        GTEST_SKIP() << "no tmpfs can be mounted here:\n" << run.output;
    EXPECT_TRUE(run.passed()) << run.output;
}

CHILD_ENTRY_F(ProjectFolders, SourceOnAnotherFileSystemChild)
{
    const QString base = qEnvironmentVariable("LUMAREL_PROJECT_VOLUME_FOLDER");
    if (base.isEmpty())
        GTEST_SKIP() << "runs only as the child of another test of this file";
    const QString other = base + QStringLiteral("/other");
    ASSERT_TRUE(QDir().mkpath(other));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumarel-test", QFile::encodeName(other).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=4m,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);

    // An AIFF (a source the program does not write itself) on the tmpfs.
    const std::string source = (other + QStringLiteral("/voice.aiff")).toStdString();
    ASSERT_TRUE(TestWav::write(source, {.format = SF_FORMAT_AIFF | SF_FORMAT_PCM_16}, expectedSamples(1, 9600)));
    FileSession* session = openDocument(source);
    ASSERT_TRUE(session->hasProjectData());
    deleteFrames(*session->getImplementation(), FrameRange(0, 100));
    const DocumentState saved = stateOf(*session->getImplementation());
    const std::string folder = (base + QStringLiteral("/voice.lmproj")).toStdString();
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));

    EXPECT_NE(::ProjectFolder::volumeRootOf(QString::fromStdString(source)),
              ::ProjectFolder::volumeRootOf(QString::fromStdString(folder)));
    EXPECT_EQ(::ProjectFolder::volumeRootOf(other + QStringLiteral("/not/there/yet.wav")), other)
        << "a path that does not exist yet belongs to its nearest existing folder's volume";
    const XmlDocument xml = projectXml(folder);
    const XmlElement entry = xml.root().findChild("Media").findChild("File", 1);
    EXPECT_EQ(entry.findAttribute("fileNumber").value(), "-1");
    EXPECT_EQ(entry.findAttribute("srcPath").value(), source);
    ASSERT_FALSE(entry.findAttribute("path").isNull());
    EXPECT_EQ(entry.findAttribute("path").value(), "") << "no relative path across file systems";

    FileSession* reopened = reopen(folder);
    expectSame(stateOf(*reopened->getImplementation()), saved);
    EXPECT_EQ(reopened->getImplementation()->getSourceInfo().path, source);
}

TEST_F(ProjectFolders, ATwoTrackProjectOpensWithOneTrackWhenItsReferenceMediaIsGone)
{
    FileSession* session = twoTracks();
    FileSessionImplementation* doc = session->getImplementation();
    EXPECT_TRUE(session->hasProjectData()) << "a second track needs a project";
    const DocumentState saved = stateOf(*doc);
    ASSERT_FALSE(saved.reference.empty());
    const std::string folder = path("two.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    EXPECT_TRUE(fileBytes(QString::fromStdString(folder + "/project.xml")).contains("<ReferenceAudioMedia"));

    expectSame(stateOf(*reopen(folder)->getImplementation()), saved);

    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "/media/reference.wav")));
    FileSession* oneTrack = reopen(folder);
    EXPECT_EQ(oneTrack->getImplementation()->getReferenceTrack(), nullptr);
    EXPECT_EQ(trackSamples(*oneTrack->getImplementation()->getPrimaryTrack()), saved.primary);
    EXPECT_EQ(oneTrack->getNumTracks(), 1);
}

TEST_F(ProjectFolders, WithoutItsAudioAProjectDoesNotOpenAndLeavesAnEmptyDocument)
{
    FileSession* session = editedDocument();
    const std::string folder = path("lost.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "/media/audio.wav")));
    FileSession* target = newDocument();
    EXPECT_FALSE(target->openProject(folder, nullptr));
    EXPECT_EQ(target->getImplementation()->getPrimaryTrack()->getFrameCount(), 0);
    EXPECT_FALSE(target->isProject());
    EXPECT_FALSE(newDocument()->openProject(path("no-project"), nullptr));
}

TEST_F(ProjectFolders, TheRetiredSecondTrackEntryIsReadButOnlyThePrimaryTrackOpens)
{
    FileSession* session = editedDocument();
    const DocumentState saved = stateOf(*session->getImplementation());
    const std::string folder = path("retired.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    const QString xmlPath = QString::fromStdString(folder + "/project.xml");
    QByteArray xml = fileBytes(xmlPath);
    xml.replace("<StreamPlacements", "<ExternalAudioMedia loadedFile=\"0\"><File fileNumber=\"0\" role=\"1\" "
                                     "path=\"media/second.wav\" readOnly=\"0\" reference=\"0\"/></ExternalAudioMedia>"
                                     "<StreamPlacements");
    writeBytes(xmlPath, xml);

    FileSession* reopened = reopen(folder);
    expectSame(stateOf(*reopened->getImplementation()), saved);
    EXPECT_EQ(reopened->getNumTracks(), 1);
    EXPECT_TRUE(logged(QStringLiteral("Project '%1' carries a second audio track saved in a retired format; opening the "
                                      "primary track only. Re-add the track and save again.")
                           .arg(QString::fromStdString(folder))))
        << messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProjectFolders, AGeneratedFileAlreadyInPlaceIsNotCopiedButListed)
{
    // A primary track kept by reference (it has a second track and its source file exists) that
    // reads a generated file lying at its place in the folder already.
    const std::string folder = path("inplace.lmproj");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/media")));
    const std::string primary = path("primary.wav");
    const std::string generated = folder + "/media/audio_5.wav";
    ASSERT_TRUE(writeWav(primary, 1, 10000));
    ASSERT_TRUE(writeWav(generated, 1, 2000, [](int f, int) { return short(-1 - f); }));
    FileSession* session = newDocument();
    FileSessionImplementation* doc = session->getImplementation();
    {
        QMutexLocker lock(doc->getPrimaryTrack()->getMutex());
        DataManager* data = doc->getPrimaryTrack()->getDataManager();
        data->reset(0, 10000);
        data->append(5, 2000);
    }
    bool changed = false;
    ASSERT_TRUE(doc->getPrimaryTrack()->restoreFile(primary, {{0, primary, false}, {5, generated, false}}, 0, 0, 10000,
                                                    changed));
    const std::string reference = path("reference.wav");
    ASSERT_TRUE(writeWav(reference, 1, 8000, [](int f, int) { return short(7 + f % 500); }));
    ASSERT_TRUE(doc->getOrCreateReferenceTrack()->openForReading(reference, true, nullptr, nullptr, nullptr, nullptr));
    doc->setupReferenceTrack();
    doc->setSourcePaths(primary, reference);
    const QFileInfo before(QString::fromStdString(generated));
    const std::vector<short> referenceSamples = trackSamples(*doc->getReferenceTrack());

    ASSERT_TRUE(session->saveProject(folder, nullptr, false)) << messages().join(QLatin1Char('\n')).toStdString();
    const QFileInfo after(QString::fromStdString(generated));
    EXPECT_EQ(after.lastModified(), before.lastModified()) << "not copied over itself";
    const XmlDocument xml = projectXml(folder);
    const XmlElement media = xml.root().findChild("Media");
    ASSERT_EQ(media.countChildren("File"), 2);
    EXPECT_EQ(media.findChild("File", 0).findAttribute("reference").value(), "1");
    EXPECT_EQ(media.findChild("File", 0).findAttribute("srcPath").value(), primary);
    EXPECT_EQ(media.findChild("File", 1).findAttribute("fileNumber").value(), "5");
    EXPECT_EQ(media.findChild("File", 1).findAttribute("path").value(), "media/audio_5.wav");
    EXPECT_EQ(media.findChild("File", 1).findAttribute("role").value(), "0");

    // The primary track kept by reference comes back as the reference track's media alone.
    FileSession* reopened = reopen(folder);
    EXPECT_EQ(trackSamples(*reopened->getImplementation()->getPrimaryTrack()), referenceSamples);
    EXPECT_EQ(reopened->getNumTracks(), 1);
}

TEST_F(ProjectFolders, AProjectXmlThatCannotBeWrittenFailsTheSave)
{
    FileSession* session = editedDocument();
    const std::string folder = path("blocked.lmproj");
    // A folder in the place of project.xml: the file cannot take its place.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/project.xml/inside")));
    EXPECT_FALSE(session->saveProject(folder, nullptr, false));
    EXPECT_TRUE(session->getImplementation()->isModified());
    EXPECT_FALSE(session->isProject());
    EXPECT_FALSE(messages().filter(QStringLiteral("Save Project: could not write")).isEmpty())
        << messages().join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- hostile project.xml

TEST_F(ProjectFolders, HostileProjectFilesAreRefusedOrReadSafely)
{
    FileSession* session = editedDocument();
    const DocumentState saved = stateOf(*session->getImplementation());
    const std::string folder = path("hostile.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    const QString xmlPath = QString::fromStdString(folder + "/project.xml");
    const QByteArray good = fileBytes(xmlPath);
    // A valid sound file outside the folder that no case may open.
    const std::string outside = path("outside.wav");
    ASSERT_TRUE(writeWav(outside, 1, 48000));
    ASSERT_TRUE(QFile::link(QString::fromStdString(outside), QString::fromStdString(folder + "/media/link.wav")));
    const QByteArray fileEntry = "path=\"media/audio.wav\"";

    // The text with the first value of attribute `name` (after `from`, when given) replaced.
    auto with = [&](const char* name, const QByteArray& value, const char* from = nullptr) {
        QString text = QString::fromUtf8(good);
        const int start = from ? int(text.indexOf(QLatin1String(from))) : 0;
        const QRegularExpression pattern(QStringLiteral("\\b%1=\"[^\"]*\"").arg(QLatin1String(name)));
        const QRegularExpressionMatch match = pattern.match(text, std::max(start, 0));
        EXPECT_TRUE(match.hasMatch()) << name;
        text.replace(match.capturedStart(), match.capturedLength(),
                     QStringLiteral("%1=\"%2\"").arg(QLatin1String(name), QString::fromUtf8(value)));
        return text.toUtf8();
    };
    const QByteArray outsidePath = QByteArray::fromStdString(outside);
    const struct
    {
        const char* name;
        QByteArray text;
        bool opens;
    } cases[] = {
        {"the same file", good, true},
        {"a path leading out of the folder", with("path", "../outside.wav", "<Media"), false},
        {"a path leading out and back in", with("path", "../hostile.lmproj/media/audio.wav", "<Media"), true},
        {"an absolute media path", with("path", outsidePath, "<Media"), false},
        {"a link inside the folder to a file outside it", with("path", "media/link.wav", "<Media"), false},
        {"a huge file number", with("fileNumber", "2147483647", "<Media"), false},
        {"a negative file number", with("fileNumber", "-7", "<Media"), false},
        {"a negative recorded size", with("recordedSize", "-5", "<Media"), false},
        {"a huge loaded file number", with("loadedFile", "99999999", "<Media"), false},
        {"a block past its file's end", with("offst", "1000000", "<AudioData"), false},
        {"a negative block offset", with("offst", "-1000000", "<AudioData"), false},
        {"a huge end frame", with("endFrame", "2147483000", "<AudioData"), false},
        {"huge placements", with("primary", "2147483000", "<StreamPlacements"), true},
        {"truncated", good.left(good.size() / 2), false},
        {"not XML", QByteArray("\x00\x01\x02 PK binary", 13), false},
        {"larger than the settings limit", good + QByteArray(int(XmlDocument::maxInputBytes) + 16, ' '), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(xmlPath, c.text);
        const int before = static_cast<int>(messages().size());
        FileSession* target = newDocument();
        const bool opened = target->openProject(folder, nullptr);
        EXPECT_EQ(opened, c.opens) << messages().mid(before).join(QLatin1Char('\n')).toStdString();
        if (opened) {
            EXPECT_EQ(trackSamples(*target->getImplementation()->getPrimaryTrack()), saved.primary);
        } else {
            EXPECT_EQ(target->getImplementation()->getPrimaryTrack()->getFrameCount(), 0);
            EXPECT_FALSE(target->isProject());
        }
        const QStringList opens = messages().mid(before).filter(QStringLiteral("Restoring file"));
        for (const QString& line : opens)
            EXPECT_TRUE(line.contains(QString::fromStdString(folder + "/media/"))) << line.toStdString();
        target->closeFile();
    }
}

// ---------------------------------------------------------------- names that are no usable project

/// The files inside `folder` that this process has open.
QStringList openFilesIn(const std::string& folder)
{
    const QString inside = QFileInfo(QString::fromStdString(folder)).canonicalFilePath() + QLatin1Char('/');
    QStringList open;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& name : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(name));
        if (target.startsWith(inside))
            open << target;
    }
    return open;
}

// A pipe in the place of project.xml held the window in its open for good; a link to /dev/zero was
// read until memory ran out; 60 MB of notes took 1.2 GB. Each is refused at once with its reason
// in the log, with no file of the project left open.
TEST_F(ProjectFolders, NamesThatAreNoUsableProjectXmlAreRefusedAtOnce)
{
    using HostileFile::Kind;
    FileSession* session = editedDocument();
    const std::string folder = path("hostilexml.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    session->closeFile();
    const QString xmlPath = QString::fromStdString(folder + "/project.xml");
    const std::string good = fileBytes(xmlPath).toStdString();
    std::string manyNotes = good;
    const std::size_t notes = manyNotes.find("<Notes>");
    ASSERT_NE(notes, std::string::npos);
    // 14 MB.
    manyNotes.insert(notes + 7, HostileFile::repeated("<Note/>", 2000000));
    const struct
    {
        Kind kind;
        const char* message; // a part of the logged reason
    } cases[] = {
        {Kind::Pipe, "It is not a regular file."},
        {Kind::LinkToZero, "It is not a regular file."},
        {Kind::Folder, "It is not a regular file."},
        {Kind::Oversized, "the document is larger than the limit of 64 MiB"},
        {Kind::Amplifying, "the document has more than 100000 notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HostileFile::name(c.kind));
        ASSERT_TRUE(QFile::remove(xmlPath));
        std::optional<PipeRescue> pipe;
        HostileFile::place(c.kind, xmlPath, good, qint64(XmlDocument::maxInputBytes) + 5, manyNotes, pipe);
        const int before = static_cast<int>(messages().size());
        FileSession* target = newDocument();
        bool opened = true;
        const qint64 growth = PeakMemory::growthKiB([&] { opened = target->openProject(folder, nullptr); });
        EXPECT_FALSE(opened);
        EXPECT_EQ(openFilesIn(folder), QStringList()) << "no file of the refused project stays open";
        EXPECT_LT(growth, HostileFile::mostGrowthKiB);
        const QStringList logged = messages().mid(before);
        EXPECT_FALSE(logged.filter(QString::fromUtf8(c.message)).isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(target->isProject());
        HostileFile::expectNotWaitedOn(pipe);
        target->closeFile();
        HostileFile::remove(xmlPath);
        writeBytes(xmlPath, QByteArray::fromStdString(good));
    }
}

// A manifest of 200,000 entries of one media file opened a descriptor for each until "Too many
// open files", minutes on. Entries that name no usable media file, or more of them than a project
// lists, are refused before any is opened; an entry that fails after others were opened leaves
// none of them open.
TEST_F(ProjectFolders, AManifestOfUnusableOrTooManyEntriesOpensNoFileAndKeepsNone)
{
    FileSession* session = editedDocument();
    const std::string folder = path("hostilemanifest.lmproj");
    ASSERT_TRUE(session->saveProject(folder, nullptr, false));
    session->closeFile();
    const QString xmlPath = QString::fromStdString(folder + "/project.xml");
    const QString media = QString::fromStdString(folder + "/media/");
    const std::string good = fileBytes(xmlPath).toStdString();
    const std::string entry = "path=\"media/audio.wav\" readOnly=\"0\" reference=\"0\"/>";
    const std::size_t entryEnd = good.find(entry);
    ASSERT_NE(entryEnd, std::string::npos) << good;

    // The text with the entry's path replaced, or with `extra` entries after it.
    const auto withPath = [&](const char* name) {
        std::string text = good;
        text.replace(entryEnd, std::string("path=\"media/audio.wav\"").size(), "path=\"" + std::string(name) + "\"");
        return text;
    };
    const auto withEntries = [&](std::size_t extra, const char* name) {
        std::string added;
        for (std::size_t i = 0; i < extra; ++i)
            added += "<File fileNumber=\"" + std::to_string(1000 + i) + "\" role=\"0\" path=\"" + name +
                     "\" readOnly=\"1\" reference=\"0\"/>";
        std::string text = good;
        text.insert(entryEnd + entry.size(), added);
        return text;
    };
    ASSERT_TRUE(::symlink("/dev/zero", (media + QStringLiteral("zero.wav")).toUtf8().constData()) == 0);
    ASSERT_TRUE(QDir().mkpath(media + QStringLiteral("folder.wav")));
    ASSERT_TRUE(::symlink("loop.wav", (media + QStringLiteral("loop.wav")).toUtf8().constData()) == 0);
    writeBytes(QString::fromStdString(path("outside.wav")), fileBytes(media + QStringLiteral("audio.wav")));
    ASSERT_TRUE(::symlink(path("outside.wav").c_str(), (media + QStringLiteral("outside.wav")).toUtf8().constData()) == 0);
    writeBytes(media + QStringLiteral("text.wav"), QByteArray("not a sound file"));
    std::optional<PipeRescue> pipe(std::in_place, media + QStringLiteral("pipe.wav"));
    ASSERT_TRUE(pipe->made());

    const struct
    {
        const char* what;
        std::string text;
        const char* message; // a part of the logged reason
    } cases[] = {
        {"an entry naming a pipe", withPath("media/pipe.wav"),
         "its media file 'media/pipe.wav' cannot be read (It is not a regular file.)"},
        {"an entry naming a link to /dev/zero", withPath("media/zero.wav"),
         "its media file 'media/zero.wav' cannot be read (It is not a regular file.)"},
        {"an entry naming a folder", withPath("media/folder.wav"),
         "its media file 'media/folder.wav' cannot be read (It is not a regular file.)"},
        {"an entry naming a link that loops", withPath("media/loop.wav"),
         "its media file 'media/loop.wav' cannot be read (Too many levels of symbolic links)"},
        {"an entry naming nothing", withPath("media/gone.wav"), "its media file 'media/gone.wav' is missing"},
        {"an entry leading out of the folder", withPath("media/outside.wav"),
         "its media file 'media/outside.wav' lies outside the project folder"},
        {"more entries than a project lists", withEntries(600, "media/audio.wav"), "it lists 601 media files, more than 512"},
        // 24 MB.
        {"200,000 entries of one media file", withEntries(200000, "media/audio.wav"),
         "the document has more than 2048 media file entries"},
        {"a later entry that is no sound file", withEntries(1, "media/text.wav"), "media/text.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(xmlPath, QByteArray::fromStdString(c.text));
        const int before = static_cast<int>(messages().size());
        FileSession* target = newDocument();
        bool opened = true;
        const qint64 growth = PeakMemory::growthKiB([&] { opened = target->openProject(folder, nullptr); });
        EXPECT_FALSE(opened);
        EXPECT_EQ(openFilesIn(folder), QStringList()) << "no file of the refused project stays open";
        EXPECT_LT(growth, HostileFile::mostGrowthKiB);
        const QStringList logged = messages().mid(before);
        EXPECT_FALSE(logged.filter(QString::fromUtf8(c.message)).isEmpty()) << logged.join(QLatin1Char('\n')).toStdString();
        target->closeFile();
    }
    HostileFile::expectNotWaitedOn(pipe);
}

} // namespace ProjectFolderTests
