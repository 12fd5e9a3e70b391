#include "views/frequency/FrequencyPanes.h"

#include "views/frequency/FrequencyViewSpectrogram.h"
#include "views/frequency/FrequencyViewSpectrum.h"

FrequencyPanes::FrequencyPanes(FileSession* s, ToneDispatcher* d, MultiRhiWindow* h)
    : session(s),
      dispatcher(d),
      host(h)
{
}

FrequencyPanes::~FrequencyPanes()
{
    side.reset();
    main.reset();
}

void FrequencyPanes::apply(int mode)
{
    const bool spectrumAlone = mode == 1;
    if (spectrumAlone) {
        // The side spectrum goes first: a pane's destructor clears the fan-out's flag of its
        // kind, which the new spectrum must set again.
        side.reset();
        if (!main || !main->isSpectrumView() || main->isSide()) {
            main.reset();
            main = std::make_unique<FrequencyViewSpectrum>(session, dispatcher, false, host, mainPaneKind);
        }
    } else {
        if (!main || !main->isSpectrogramView()) {
            main.reset();
            main = std::make_unique<FrequencyViewSpectrogram>(session, dispatcher, host, mainPaneKind);
        }
        if (mode == 3) {
            if (!side)
                side = std::make_unique<FrequencyViewSpectrum>(session, dispatcher, true, host, sidePaneKind);
        } else {
            side.reset();
        }
    }
    main->setCompanionView(side.get());
}
