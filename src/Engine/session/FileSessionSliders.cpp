// FileSession: the note-slider operations of a document window, forwarded to the document with
// this window's view data.
#include "Engine/session/FileSession.h"

#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"

void FileSession::getSliderForEdit()
{
    implementation->beginSliderEdit();
}

void FileSession::commitSliderEdit(int kind)
{
    implementation->commitSliderEdit(kind);
}

void FileSession::getFilterForEdit()
{
    implementation->beginFilterEdit();
}

void FileSession::commitFilterEdit()
{
    implementation->commitFilterEdit();
}

bool FileSession::insertSliderAtSelection()
{
    return implementation->insertSliderAtSelection(*viewData);
}

void FileSession::deleteSlider(Slider* slider)
{
    implementation->deleteSlider(slider);
}

void FileSession::deleteSelectedSliders()
{
    implementation->deleteSelectedSliders();
}

void FileSession::setSliderFrequency(Slider* slider, float hz)
{
    implementation->setSliderFrequency(slider, hz);
}

void FileSession::spaceSelectedSlidersEvenly()
{
    implementation->spaceSelectedSlidersEvenly();
}

void FileSession::sortSelectedSlidersByPitch()
{
    MainView* view = viewData->mainView;
    implementation->sortSelectedSlidersByPitch(view ? std::function<void()>([view] { view->redraw(); })
                                                    : std::function<void()>());
}

void FileSession::swapUndertoneWithFundamental(Slider* slider)
{
    implementation->swapUndertoneWithFundamental(slider);
}

void FileSession::setSlidersFromFrequencies(const std::vector<float>& frequencies)
{
    implementation->setSlidersFromFrequencies(frequencies);
}

double FileSession::getSelectionFundamental(double hz)
{
    return implementation->getSelectionFundamental(*viewData, hz);
}

void FileSession::toggleShowSliders(bool toggle, bool value)
{
    implementation->toggleShowSliders(*viewData, toggle, value);
}

bool FileSession::loadSliderLayout(const std::string& path)
{
    implementation->loadSliderLayout(*viewData, path);
    return true;
}

void FileSession::saveSliderLayout(const std::string& path)
{
    implementation->saveSliderLayout(*viewData, path);
}

bool FileSession::importMidiFile(const std::string& path, std::string* error)
{
    return implementation->importMidiFile(*viewData, path, error);
}

bool FileSession::exportMidiFile(const std::string& path)
{
    return implementation->exportMidiFile(path);
}
