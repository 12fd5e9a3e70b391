#include "Engine/viewmodel/SpectrumUpdateManager.h"

#include "Engine/analysis/FreqViewModelSpectrum.h"
#include "core/ListenerLists.h"

SpectrumUpdateManager::SpectrumUpdateManager(FreqViewModelSpectrum* model_) : model(model_)
{
    connect(this, &SpectrumUpdateManager::updatedSpectrum, this, [this]() {
        // The newest result becomes the views' read buffer before they are told to draw it.
        if (model != nullptr)
            model->acquireResult();
        const std::vector<SpectrumUpdateUIListener*> current = listeners;
        for (SpectrumUpdateUIListener* listener : current)
            listener->onSpectrumUpdated();
        ++delivered;
    });
}

void SpectrumUpdateManager::post()
{
    posted.fetch_add(1, std::memory_order_release);
    emit updatedSpectrum();
}

void SpectrumUpdateManager::addListener(SpectrumUpdateUIListener* listener)
{
    ListenerLists::addOnce(listeners, listener);
}

void SpectrumUpdateManager::removeListener(SpectrumUpdateUIListener* listener)
{
    ListenerLists::removeFirst(listeners, listener);
}
