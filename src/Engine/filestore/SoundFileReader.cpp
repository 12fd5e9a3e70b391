#include "Engine/filestore/SoundFileReader.h"

#include "Engine/filestore/SoundFile.h"

int SoundFileReader::getSampleRate()
{
    return file->info.samplerate;
}

int SoundFileReader::getChannelCount()
{
    return file->info.channels;
}

int SoundFileReader::getBitDepth()
{
    int bits = 0;
    bool isFloat = false;
    return file->getWavBitDepth(bits, isFloat) ? bits : 0;
}

void SoundFileReader::setScaleFloatToIntRead(bool scale)
{
    file->setScaleFloatToIntRead(scale);
}

void SoundFileReader::rewind()
{
    if (file->isOpen())
        sf_seek(file->handle, 0, SEEK_SET);
}

int64_t SoundFileReader::readFloat(float* destination, int64_t frames)
{
    return file->isOpen() ? sf_readf_float(file->handle, destination, frames) : 0;
}

int64_t SoundFileReader::readShort(int16_t* destination, int64_t frames)
{
    return file->isOpen() ? sf_readf_short(file->handle, destination, frames) : 0;
}
