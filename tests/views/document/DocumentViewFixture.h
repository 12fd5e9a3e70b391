#pragma once
// The document view as the document tests build it: the engine under test with the
// spectrogram-and-spectrum display mode and the side-by-side window layout (waveform, time ruler
// with its amplitude scale, analyzer time and intensity scales, frequency scales), and a view
// with its session; the tests place the session's area themselves. TearDown drops the view, then
// closes its session, and clears any cursor a test left behind.
#include "views/document/TarveloView.h"

#include "engine/AppEngineStateTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiChildWindow.h"
#include "views/framework/CursorManager.h"

#include <gtest/gtest.h>

#include <QRect>

#include <cstdint>
#include <memory>

namespace DocumentViewSetup {

constexpr std::uint32_t bitOf(int n)
{
    return 1u << n;
}

// Waveform, time ruler with its amplitude scale, analyzer time and intensity scales, frequency
// scales.
constexpr std::uint32_t shownPanes = bitOf(2) | bitOf(3) | bitOf(5) | bitOf(6) | bitOf(7) | bitOf(15);

/// Spectrogram and spectrum side by side in the default layout with the panes above.
inline void showSideBySide(Options::SkarnelOptions& options)
{
    options.analyzerDisplayMode = 3;
    options.windowLayout = Options::WindowLayout();
    options.windowLayout.windowVisibility.setBits(shownPanes);
}

} // namespace DocumentViewSetup

class DocumentViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocumentViewSetup::showSideBySide(options());
        options().closeFilesWithoutConfirmation = false;
        view = std::make_unique<TarveloView>(nullptr, nullptr);
    }
    void TearDown() override
    {
        CursorManager::reset();
        FileSession* session = view ? view->session() : nullptr;
        view.reset();
        if (session)
            engine.handle->closeFileSession(session);
    }

    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }
    /// Places the session's area (inclusive corners) as the pane manager does; the view lays out.
    /// `placement` 1 puts the time ruler on top, 2 at the bottom, 0 leaves it to the option.
    void placeArea(const QRect& area, int placement = 0)
    {
        view->session()->setUICursorState(area, true, true, placement);
    }
    RhiChildWindow* pane(int id) const { return view->paneOfItem(id); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
};
