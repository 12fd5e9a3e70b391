#include "mainwindow/VowelChartWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/MainApp.h"
#include "mainwindow/VowelChartPanel.h"
#include "views/ContextMenuKind.h"
#include "views/vowelchart/VowelChartGraph.h"
#include "widgets/FontStyleComboBox.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QSignalBlocker>
#include <QVBoxLayout>

VowelChartWindow::VowelChartWindow(QWidget* parent, const MainWindowBase* window, AppEngine& appEngine)
    : QWidget(parent, Qt::Tool),
      engine(appEngine)
{
    setObjectName(QStringLiteral("VowelChartWindow"));
    setWindowTitle(tr("Vowel Chart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    controls = new VowelChartPanel(this, window);
    layout->addWidget(controls);
    chart = new VowelChartGraph(this, &engine.getToneGeneratorOptions());
    chart->setObjectName(QStringLiteral("vowelChartGraph"));
    chart->setMinimumSize(240, 200);
    layout->addWidget(chart, 1);
    resize(520, 560);

    connect(controls->m_schemeList, qOverload<int>(&QComboBox::activated), this,
            [this](int row) { chooseProfile(row); });
    connect(chart, &GraphWidget::selectedNodeChanged, this, [this] { pathEdited(); });
    chart->setPathChangedCallback([this] { pathEdited(); });
    // A vowel's symbol pressed sounds that vowel on the tone generator (what its recording takes).
    chart->setVowelPressedCallback([this](const IPAChartData::Vowel& vowel) { engine.playVowel(vowel.f1, vowel.f2); });
    chart->setAccessibleName(QStringLiteral("Vowel chart"));
    // A right click offers the chart's own menu (scale, harmonic lines, ranges) as the main
    // window builds it; the press itself still reaches the graph first.
    chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (MainApp* app = engine.getMainApp())
            app->showContextMenu(CONTEXT_VOWEL_CHART, at, chart->viewport(), false);
    });

    fillProfileList();
    customUIChanged();
}

VowelChartWindow::~VowelChartWindow() = default;

void VowelChartWindow::customUIChanged()
{
    const Options::SkarnelOptions& options = engine.getOptions();
    VowelChartGraph::Ranges ranges;
    ranges.f1Min = options.vowelChartF1Min;
    ranges.f1Max = options.vowelChartF1Max;
    ranges.f2Min = options.vowelChartF2Min;
    ranges.f2Max = options.vowelChartF2Max;
    ranges.logarithmic = options.vowelChartIsLog;
    // A range the settings left empty or upside down would put every vowel off the chart.
    if (!(ranges.f1Max > ranges.f1Min) || !(ranges.f2Max > ranges.f2Min) || ranges.f1Min <= 0.0 || ranges.f2Min <= 0.0)
        ranges = VowelChartGraph::Ranges{};
    // The harmonic lines are labelled in German only while the interface speaks German.
    const MainApp* app = engine.getMainApp();
    const bool english = app == nullptr || app->uiLanguageCode() != "de";
    chart->setHarmonicLines(options.vowelChartHarmonicVowels, english);
    chart->setVowels(engine.getIPAChartData().vowels);
    chart->setRanges(ranges);
}

void VowelChartWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(tr("Vowel Chart"));
    controls->retranslateUi(controls);
    fillProfileList();
    customUIChanged();
}

void VowelChartWindow::fillProfileList()
{
    FontStyleComboBox* list = controls->m_schemeList;
    const QSignalBlocker blocker(list);
    list->clear();
    const std::string& chosen = engine.getOptions().vowelChartProfile;
    int selected = -1;
    for (const auto& [name, profile] : toneGeneratorSchemaTable.schemas) {
        if (toneGeneratorSchemaTable.hiddenNames.count(name) != 0)
            continue;
        const auto shown = toneGeneratorSchemaTable.displayNames.find(name);
        const QString text = QString::fromStdString(shown != toneGeneratorSchemaTable.displayNames.end() ? shown->second : name);
        list->addItem(text, false, false, QString::fromStdString(name));
        if (name == chosen)
            selected = list->count() - 1;
    }
    list->setCurrentIndex(selected);
}

void VowelChartWindow::chooseProfile(int row)
{
    const std::string name = controls->m_schemeList->itemData(row).toString().toStdString();
    const auto found = toneGeneratorSchemaTable.schemas.find(name);
    if (found == toneGeneratorSchemaTable.schemas.end())
        return;
    engine.getOptions().vowelChartProfile = name;
    // Copied first: the profile is taken into the record the chart edits.
    const Options::ToneGeneratorOptions profile = found->second;
    engine.getToneGeneratorOptions().applyProfile(profile, true, false);
    chart->rebuild();
    pathEdited();
}

void VowelChartWindow::onToneGeneratorChanged(bool)
{
    // A rebuild would delete the node the pointer holds.
    if (chart->scene()->mouseGrabberItem() != nullptr)
        return;
    chart->rebuild();
}

void VowelChartWindow::pathEdited()
{
    // Told as the sender: its own edits need no rebuild of the chart.
    engine.notifyToneGeneratorChanged(this, false);
}
