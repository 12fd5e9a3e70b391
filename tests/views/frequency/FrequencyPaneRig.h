#pragma once
// A document with a spectrogram pane of 400 x 300 pixels (time along x, a vertical logarithmic
// frequency axis of 55..3520 Hz over 300 pixels) in display mode 2, behind the registered engine, with the engine
// requests recorded. The analysis input maps pixel p to frame 100 p.

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "fakes/FakeFreqViewNavigation.h"
#include "views/frequency/FrequencyViewSpectrogram.h"
#include "views/frequency/FrequencyViewSpectrum.h"

#include <memory>

namespace FrequencyPaneRig {

class AnyMainView : public MainView
{
public:
    int transcribeEnded = 0;
    void onTranscribeToolEnded() override { ++transcribeEnded; }
};

struct Document
{
    Document()
    {
        if (AppEngine::getRegistered() == nullptr)
            ownHandle = std::make_unique<AppEngine>(false, true);
        handle = AppEngine::getRegistered();
        handle->AppEngineWithMarkerDB(false, nullptr);
        session = std::make_unique<FileSession>(handle, nullptr);
        session->setMainView(&mainView);
        for (int i = 0; i < 2; ++i) {
            LinLogConverter& axis = session->getLinLogConverter(i);
            axis.setScaleMode(LinLogConverter::logarithmicMode, false);
            axis.setRange(false, 55.0, 3520.0);
        }
        FreqViewModelInput& input = session->getViewData().freqViewInput;
        input.centreFrame = 20000.0;
        input.centrePixel = 200.0;
        input.pixelsPerFrame = 0.01;
        input.framesPerPixel = 100.0;
        input.setTotalFrames(1000000);
        input.setDisplayMode(2, 0); // a spectrogram alone
        savedSnap = options().snapMode;
        savedLock = options().lockSelection2;
    }

    ~Document()
    {
        options().snapMode = savedSnap;
        options().lockSelection2 = savedLock;
        session->setMainView(nullptr);
        session.reset();
        handle->deleteImplementation();
    }

    static Options::SkarnelOptions& options() { return Options::SkarnelOptions::getInstance(); }

    /// Gives a pane its size; the frequency axis follows it as the document view would.
    void place(FrequencyView& pane, int width, int height, bool timeAlongX = true)
    {
        LinLogConverter& axis = *pane.getFrequencyConverter();
        axis.setNumPixels(timeAlongX ? height : width);
        axis.setCountFromEnd(timeAlongX);
        pane.setGeometry(QRect(0, 0, width, height));
    }

    /// A note slider over the whole time axis: 440 Hz with one overtone unless asked otherwise,
    /// its labels laid out as the pane's slider overlay draws them.
    Slider& addSlider(FrequencyView& pane, float frequency = 440.0f, int overtones = 1)
    {
        SliderData& sliders = session->getSliderData();
        Slider slider;
        slider.setFrequency(false, frequency);
        slider.setNumOvertones(overtones);
        slider.rebuildLines(sliders.labelFlags());
        slider.left = 0.0f;
        slider.right = 1.0f;
        sliders.sliders.push_back(slider);
        sliders.numSliders = int(sliders.sliders.size());
        sliders.firstVisible = 0;
        sliders.endVisible = sliders.numSliders;
        sliders.setTemporal(false);
        pane.drawSliderOverlay();
        return sliders.sliders.back();
    }

    std::unique_ptr<AppEngine> ownHandle;
    AppEngine* handle = nullptr;
    AnyMainView mainView;
    std::unique_ptr<FileSession> session;
    FakeFreqViewNavigation navigation;
    int savedSnap = 0;
    bool savedLock = true;
};

} // namespace FrequencyPaneRig
