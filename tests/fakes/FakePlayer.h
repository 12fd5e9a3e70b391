#pragma once
// FakePlayer and FakeRecorder: a player and a recorder without a device that write the calls they
// receive into a shared journal.

#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/RecorderBase.h"

#include <string>
#include <vector>

class FakePlayer : public PlayerBase
{
public:
    explicit FakePlayer(std::vector<std::string>* journal) : PlayerBase(nullptr, &lock, 0, 0), journal(journal) {}

    void start(bool) override { journal->push_back("player.start"); }
    void stop(bool abort) override { journal->push_back(abort ? "player.stop abort" : "player.stop drain"); }
    bool isActive(bool) override { return false; }
    int finishStatus() const { return m_endStatus.load(); }

private:
    QBasicMutex lock;
    std::vector<std::string>* journal;
};

class FakeRecorder : public RecorderBase
{
public:
    explicit FakeRecorder(std::vector<std::string>* journal) : journal(journal) {}

    bool start() override
    {
        journal->push_back("recorder.start");
        return true;
    }
    void stop(bool restart) override { journal->push_back(restart ? "recorder.restart" : "recorder.stop"); }
    void setClient(RecorderClient*) override {}

private:
    std::vector<std::string>* journal;
};
