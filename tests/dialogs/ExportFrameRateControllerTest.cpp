// The frame-rate group of the video export: what rate each state of the controls means, what is
// emitted on the user's changes and not on the program's, the source label's three forms, and
// the validator that takes either decimal sign.
#include "dialogs/export/ExportFrameRateController.h"
#include "widgets/LenientDoubleValidator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace ExportFrameRateControllerTests {

struct Group
{
    QWidget dialog;
    QRadioButton* source = new QRadioButton(&dialog);
    QRadioButton* custom = new QRadioButton(&dialog);
    QComboBox* box = new QComboBox(&dialog);
    QLabel* label = new QLabel(&dialog);
    ExportFrameRateController* controller = nullptr;
    std::vector<double> emitted;

    Group()
    {
        box->setEditable(true);
        controller = new ExportFrameRateController(&dialog, source, custom, box, label);
        controller->setup();
        QObject::connect(controller, &ExportFrameRateController::frameRateChanged,
                         [this](double rate) { emitted.push_back(rate); });
    }
};

TEST(ExportFrameRateController, RatesFollowTheControlsAndOnlyUserChangesAreEmitted)
{
    Group g;
    EXPECT_EQ(g.box->count(), 3);
    EXPECT_EQ(g.box->itemText(0), "24");
    EXPECT_EQ(g.box->insertPolicy(), QComboBox::NoInsert);

    g.controller->setFrameRate(29.97);
    EXPECT_TRUE(g.custom->isChecked());
    EXPECT_TRUE(g.box->isEnabled());
    EXPECT_DOUBLE_EQ(g.controller->frameRate(), 29.97);
    g.controller->setFrameRate(0);
    EXPECT_TRUE(g.source->isChecked());
    EXPECT_FALSE(g.box->isEnabled());
    EXPECT_TRUE(g.emitted.empty()) << "setFrameRate emits nothing";

    g.custom->click();
    g.box->setEditText(QStringLiteral("29.97"));
    ASSERT_FALSE(g.emitted.empty());
    EXPECT_DOUBLE_EQ(g.emitted.back(), 29.97);
    g.box->setEditText(QString());
    EXPECT_DOUBLE_EQ(g.emitted.back(), 0.0) << "an empty box is the source's rate";
    g.box->setEditText(QStringLiteral("25"));
    g.source->click();
    EXPECT_DOUBLE_EQ(g.emitted.back(), 0.0) << "same as source";
    EXPECT_FALSE(g.box->isEnabled());
}

TEST(ExportFrameRateController, SourceLabelTexts)
{
    EXPECT_EQ(ExportFrameRateController::sourceLabelText(0, 1), "(no source video)");
    EXPECT_EQ(ExportFrameRateController::sourceLabelText(25, 1), "25 fps");
    EXPECT_EQ(ExportFrameRateController::sourceLabelText(25, 0), "25 fps") << "a speed that is not above 0";
    EXPECT_EQ(ExportFrameRateController::sourceLabelText(25, 0.5), "12.5 fps  (source 25, 0.5x speed)");
    Group g;
    g.controller->updateSourceLabel(nullptr, 1.0);
    EXPECT_EQ(g.label->text(), "(no source video)");
}

TEST(LenientDoubleValidator, EitherDecimalSignUnderItsLocale)
{
    LenientDoubleValidator validator(0, 1000, 3);
    validator.setLocale(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        const char* typed;
        const char* after;
        QValidator::State state;
    } cases[] = {
        {"29.97", "29,97", QValidator::Acceptable},
        {"29,97", "29,97", QValidator::Acceptable},
        {"2000", "2000", QValidator::Intermediate},
        {"1.2345", "1,2345", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.typed);
        int pos = int(text.size());
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.typed;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.typed;
    }
}

} // namespace ExportFrameRateControllerTests
