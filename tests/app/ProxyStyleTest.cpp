// The application style over a fake base style whose drawings are known, so each test can tell
// exactly what the style changed: tints, greys, dock-title shade, grid colour, icons, flat sliders
// and the consulted toolbar-button hook.
#include "app/ProxyStyle.h"

#include "widgets/PaletteAccent.h"

#include <gtest/gtest.h>

#include <QCommonStyle>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace ProxyStyleTest_detail {

constexpr int fakeGridColour = 0x12345678;
constexpr int handleSide = 21; // the base style's handle: a 21 x 21 square

// Draws plain known shapes so the style's recolouring can be checked pixel by pixel.
class FakeBaseStyle : public QCommonStyle
{
public:
    mutable QRect lastTabCloseRect;
    mutable QString lastDockTitle;
    mutable int comboDrawn = 0;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorTabClose) {
            lastTabCloseRect = option->rect;
            const QRect r = option->rect;
            // Left half opaque blue, right half blue at alpha 128.
            painter->fillRect(QRect(r.x(), r.y(), r.width() / 2, r.height()), QColor(0, 0, 255));
            painter->fillRect(QRect(r.x() + r.width() / 2, r.y(), r.width() / 2, r.height()),
                              QColor(0, 0, 255, 128));
            return;
        }
        QCommonStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_DockWidgetTitle) {
            if (const auto* dock = qstyleoption_cast<const QStyleOptionDockWidget*>(option))
                lastDockTitle = dock->title;
            painter->fillRect(option->rect, option->palette.color(QPalette::Dark));
            return;
        }
        QCommonStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const QRect r = option->rect;
        const int third = r.width() / 3;
        switch (control) {
        case CC_ComboBox:
            ++comboDrawn;
            // Thirds: opaque pure red, red at alpha 128, nothing.
            painter->fillRect(QRect(r.x(), r.y(), third, r.height()), QColor(255, 0, 0));
            painter->fillRect(QRect(r.x() + third, r.y(), third, r.height()), QColor(255, 0, 0, 128));
            return;
        case CC_Slider:
            painter->fillRect(r, QColor(0, 255, 0)); // a groove-only request lands here
            return;
        case CC_ToolButton:
            return; // no panel, no label: only the hook's highlight stays visible
        default:
            QCommonStyle::drawComplexControl(control, option, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override
    {
        if (control == CC_Slider && subControl == SC_SliderHandle) {
            const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(option);
            const QRect r = option->rect;
            const int span = s->orientation == Qt::Vertical ? r.height() : r.width();
            const int pos = QStyle::sliderPositionFromValue(s->minimum, s->maximum,
                                                            s->sliderPosition, span - handleSide,
                                                            s->upsideDown);
            if (s->orientation == Qt::Vertical)
                return QRect(r.x() + (r.width() - handleSide) / 2, r.y() + pos, handleSide, handleSide);
            return QRect(r.x() + pos, r.y() + (r.height() - handleSide) / 2, handleSide, handleSide);
        }
        return QCommonStyle::subControlRect(control, option, subControl, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Table_GridLineColor)
            return fakeGridColour;
        return QCommonStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap, const QStyleOption*, const QWidget*) const override
    {
        // 16 x 16, transparent with an opaque blue 8 x 8 square in the middle.
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.fillRect(QRect(4, 4, 8, 8), QColor(0, 0, 255));
        p.end();
        return QIcon(pixmap);
    }
};

QPalette plainPalette(const QColor& colour)
{
    QPalette palette(colour); // button colour; derives Window, Base, Dark, ... from it
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    return palette;
}

const QPalette lightPalette = plainPalette(QColor(236, 236, 236));
const QPalette darkPalette = plainPalette(QColor(40, 40, 40));

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Channels equal within `tolerance` (premultiplied storage rounds a translucent pixel's channels).
void expectPixel(const QImage& image, int x, int y, QColor expected, int tolerance = 0)
{
    const QColor got = image.pixelColor(x, y);
    SCOPED_TRACE(testing::Message() << "pixel (" << x << ", " << y << ") is "
                                    << qPrintable(got.name(QColor::HexArgb)) << ", want "
                                    << qPrintable(expected.name(QColor::HexArgb)));
    EXPECT_LE(std::abs(got.red() - expected.red()), tolerance);
    EXPECT_LE(std::abs(got.green() - expected.green()), tolerance);
    EXPECT_LE(std::abs(got.blue() - expected.blue()), tolerance);
    EXPECT_LE(std::abs(got.alpha() - expected.alpha()), tolerance);
}

class ProxyStyleTest : public testing::Test
{
protected:
    ProxyStyleTest() : fake(new FakeBaseStyle) { style.setBaseStyle(fake); }

    ProxyStyle style;
    FakeBaseStyle* fake; // owned by style
    QWidget widget;
};

TEST_F(ProxyStyleTest, PolishKeepsActiveSelectionColoursInInactiveWindows)
{
    QPalette palette = lightPalette;
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 10, 10));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(120, 120, 120));
    PaletteAccent::setAccent(palette, QPalette::Active, QColor(10, 200, 10));
    PaletteAccent::setAccent(palette, QPalette::Inactive, QColor(1, 2, 3));
    style.polish(palette);
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), QColor(200, 10, 10));
    EXPECT_EQ(palette.brush(QPalette::Inactive, QPalette::Highlight).style(), Qt::SolidPattern);
    EXPECT_EQ(PaletteAccent::accent(palette, QPalette::Inactive), QColor(10, 200, 10));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Highlight),
              lightPalette.color(QPalette::Disabled, QPalette::Highlight));
}

TEST_F(ProxyStyleTest, TabCloseIndicatorTintedOnlyWhenDarkAndNotHovered)
{
    struct Case {
        const char* name;
        QPalette palette;
        bool hovered;
        bool withWidget;
        bool tinted;
    };
    const Case cases[] = {
        {"dark", darkPalette, false, true, true},
        {"dark, hovered", darkPalette, true, true, false},
        {"dark, no widget", darkPalette, false, false, false},
        {"light", lightPalette, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOption option;
        option.rect = QRect(10, 5, 16, 16);
        option.palette = c.palette;
        option.state = QStyle::State_Enabled | (c.hovered ? QStyle::State_MouseOver : QStyle::State_None);
        QImage image = transparentImage(40, 30);
        QPainter painter(&image);
        style.drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter,
                            c.withWidget ? &widget : nullptr);
        painter.end();
        const QColor opaque = c.tinted ? QColor(224, 224, 224) : QColor(0, 0, 255);
        QColor translucent = opaque;
        translucent.setAlpha(128);
        expectPixel(image, 12, 8, opaque);
        expectPixel(image, 22, 18, translucent, 1);
        expectPixel(image, 5, 5, QColor(0, 0, 0, 0));
        expectPixel(image, 27, 8, QColor(0, 0, 0, 0));
        if (c.tinted) {
            EXPECT_EQ(fake->lastTabCloseRect, QRect(0, 0, 16, 16)); // drawn at the origin
        }
    }
}

TEST_F(ProxyStyleTest, ComboBoxTurnsGreyKeepingTransparency)
{
    for (const QPalette& palette : {lightPalette, darkPalette}) {
        QStyleOptionComboBox option;
        option.rect = QRect(6, 4, 30, 20);
        option.palette = palette;
        QImage image = transparentImage(50, 30);
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &widget);
        painter.end();
        expectPixel(image, 8, 10, QColor(87, 87, 87));           // pure red: (11 * 255) / 32
        expectPixel(image, 20, 10, QColor(87, 87, 87, 128), 1);  // translucent red
        expectPixel(image, 32, 10, QColor(0, 0, 0, 0));          // untouched part
        expectPixel(image, 2, 2, QColor(0, 0, 0, 0));            // outside the option
    }
}

TEST_F(ProxyStyleTest, DockTitleGetsFixedDarkShadeUnderDarkPalette)
{
    struct Case {
        const char* name;
        QPalette palette;
        QColor dark;
    };
    const Case cases[] = {
        {"light: the palette's own Dark", lightPalette, lightPalette.color(QPalette::Dark)},
        {"dark: fixed shade", darkPalette, QColor(88, 88, 88)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionDockWidget option;
        option.rect = QRect(0, 0, 20, 10);
        option.palette = c.palette;
        option.title = QStringLiteral("Spectrum");
        QImage image = transparentImage(20, 10);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_DockWidgetTitle, &option, &painter, &widget);
        painter.end();
        expectPixel(image, 5, 5, c.dark);
        EXPECT_EQ(fake->lastDockTitle, QStringLiteral("Spectrum"));
    }
}

TEST_F(ProxyStyleTest, GridLineColourDarkenedOnlyUnderDarkBase)
{
    QStyleOption option;
    option.palette = darkPalette;
    EXPECT_EQ(static_cast<QRgb>(style.styleHint(QStyle::SH_Table_GridLineColor, &option)),
              darkPalette.color(QPalette::Base).darker(118).rgba());
    option.palette = lightPalette;
    EXPECT_EQ(style.styleHint(QStyle::SH_Table_GridLineColor, &option), fakeGridColour);
    EXPECT_EQ(style.styleHint(QStyle::SH_Table_GridLineColor, nullptr), fakeGridColour);
}

TEST_F(ProxyStyleTest, TitleBarIconsTintedUnderDarkPalette)
{
    QWidget darkWidget, lightWidget;
    darkWidget.setPalette(darkPalette);
    lightWidget.setPalette(lightPalette);
    QStyleOption darkOption, lightOption;
    darkOption.palette = darkPalette;
    lightOption.palette = lightPalette;
    struct Case {
        const char* name;
        QStyle::StandardPixmap pixmap;
        const QStyleOption* option;
        const QWidget* widget;
        bool tinted;
    };
    const Case cases[] = {
        {"close, nothing given", QStyle::SP_TitleBarCloseButton, nullptr, nullptr, false},
        {"close, dark option", QStyle::SP_TitleBarCloseButton, &darkOption, nullptr, true},
        {"normal, dark widget", QStyle::SP_TitleBarNormalButton, nullptr, &darkWidget, true},
        {"widget wins over option", QStyle::SP_TitleBarCloseButton, &lightOption, &darkWidget, true},
        {"light widget, dark option", QStyle::SP_TitleBarCloseButton, &darkOption, &lightWidget, false},
        {"light option", QStyle::SP_TitleBarNormalButton, &lightOption, nullptr, false},
        {"other icon", QStyle::SP_DialogOkButton, &darkOption, &darkWidget, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QIcon icon = style.standardIcon(c.pixmap, c.option, c.widget);
        const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        expectPixel(image, 8, 8, c.tinted ? QColor(224, 224, 224) : QColor(0, 0, 255));
        EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    }
}

TEST_F(ProxyStyleTest, CheckedToolBarButtonGoesToTheHook)
{
    QToolBar toolBar;
    QToolButton* button = new QToolButton(&toolBar);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 30, 24);
    option.palette = lightPalette;
    option.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_AutoRaise;
    option.subControls = QStyle::SC_ToolButton;
    QImage image = transparentImage(30, 24);
    QPainter painter(&image);
    style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
    painter.end();
    expectPixel(image, 15, 12, QColor(184, 192, 230));
}

// Flat sliders: a 200 x 30 horizontal slider over a base whose handle is a 21 x 21 square.
class ProxyStyleSliderTest : public ProxyStyleTest
{
protected:
    ProxyStyleSliderTest()
    {
        slider.resize(200, 30);
        slider.setPalette(lightPalette);
    }

    QStyleOptionSlider option(int position, Qt::Orientation orientation = Qt::Horizontal) const
    {
        QStyleOptionSlider o;
        o.rect = orientation == Qt::Horizontal ? QRect(0, 0, 200, 30) : QRect(0, 0, 30, 200);
        o.orientation = orientation;
        o.minimum = 0;
        o.maximum = 100;
        o.sliderPosition = o.sliderValue = position;
        o.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        o.palette = slider.palette();
        return o;
    }

    QImage render(const QStyleOptionSlider& o)
    {
        QImage image = transparentImage(o.rect.width(), o.rect.height());
        QPainter painter(&image);
        style.drawComplexControl(QStyle::CC_Slider, &o, &painter, &slider);
        return image;
    }

    QWidget slider;
};

TEST_F(ProxyStyleSliderTest, HandleIsCircleOfFourteenAndAHalf)
{
    const QStyleOptionSlider o = option(50);
    const QRectF handle = style.sliderHandleRect(&o, &slider);
    const QRect base = style.QProxyStyle::subControlRect(QStyle::CC_Slider, &o,
                                                         QStyle::SC_SliderHandle, &slider);
    ASSERT_EQ(base.height(), 21);
    // Side 21 - 6.5 around the base handle's centre, raised by 1 px.
    EXPECT_DOUBLE_EQ(handle.width(), 14.5);
    EXPECT_DOUBLE_EQ(handle.height(), 14.5);
    EXPECT_DOUBLE_EQ(handle.center().x(), base.x() + 21 / 2.0);
    EXPECT_DOUBLE_EQ(handle.center().y(), base.y() + 21 / 2.0 - 1);
    // Hit rectangle = the integer rectangle around the drawn circle.
    EXPECT_EQ(style.subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, &slider),
              handle.toRect());
    EXPECT_EQ(style.sliderHandleRect(&o, nullptr), QRectF(0, 0, 0, 0));
    EXPECT_EQ(style.sliderHandleRect(nullptr, &slider), QRectF(0, 0, 0, 0));
}

TEST_F(ProxyStyleSliderTest, HandleKeptInsideNarrowWidget)
{
    // A widget narrower than the slider rectangle: the centre is clamped to width - side/2 - 0.5.
    slider.resize(100, 30);
    const QStyleOptionSlider o = option(100);
    const QRectF handle = style.sliderHandleRect(&o, &slider);
    EXPECT_DOUBLE_EQ(handle.center().x(), 100 - 14.5 / 2 - 0.5);
}

TEST_F(ProxyStyleSliderTest, ValuePartEndsAtHandleCentre)
{
    struct Case {
        const char* name;
        QPalette palette;
        QColor value;
    };
    const Case cases[] = {
        {"light", lightPalette, QColor(250, 250, 250)},
        {"dark", darkPalette, QColor(224, 224, 224)},
    };
    const QColor groove(140, 140, 140);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider.setPalette(c.palette);
        const QStyleOptionSlider o = option(50);
        const QRectF handle = style.sliderHandleRect(&o, &slider);
        const int y = static_cast<int>(handle.center().y()); // groove spans centre +- 2
        const QImage image = render(o);
        expectPixel(image, static_cast<int>(handle.left()) - 3, y, c.value);
        expectPixel(image, static_cast<int>(handle.right()) + 3, y, groove);
        expectPixel(image, static_cast<int>(handle.center().x()), y, c.value); // handle fill
        expectPixel(image, 100, 2, QColor(0, 0, 0, 0));                        // above the groove
    }
}

TEST_F(ProxyStyleSliderTest, AtMinimumValuePartHidesUnderHandle)
{
    const QStyleOptionSlider o = option(0);
    const QRectF handle = style.sliderHandleRect(&o, &slider);
    const QImage image = render(o);
    const int y = static_cast<int>(handle.center().y());
    for (int x = static_cast<int>(std::ceil(handle.right())) + 1; x < 194; ++x)
        ASSERT_EQ(image.pixelColor(x, y), QColor(140, 140, 140)) << "x " << x;
}

TEST_F(ProxyStyleSliderTest, VerticalValuePartLiesBelowHandleCentre)
{
    slider.resize(30, 200);
    const QStyleOptionSlider o = option(50, Qt::Vertical);
    const QRectF handle = style.sliderHandleRect(&o, &slider);
    const QImage image = render(o);
    const int x = static_cast<int>(handle.center().x());
    expectPixel(image, x, static_cast<int>(handle.bottom()) + 3, QColor(250, 250, 250));
    expectPixel(image, x, static_cast<int>(handle.top()) - 3, QColor(140, 140, 140));
}

TEST_F(ProxyStyleSliderTest, GrooveOnlyRequestLeftToBase)
{
    QStyleOptionSlider o = option(50);
    o.subControls = QStyle::SC_SliderGroove;
    const QImage image = render(o);
    expectPixel(image, 100, 15, QColor(0, 255, 0));
    expectPixel(image, 1, 1, QColor(0, 255, 0));
}

}
