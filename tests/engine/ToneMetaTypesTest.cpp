// The tone types that queued signals carry between threads, through QVariant and QDataStream.
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/generator/TonePlayer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QVariant>

namespace {
void registerLikeTheEntryPoint()
{
    qRegisterMetaType<TonePlayer::ToneGroup>("TonePlayer::ToneGroup");
    qRegisterMetaType<ToneSelectionOwner>("ToneSelectionOwner");
    qRegisterMetaType<ToneSelectionOwner*>("ToneSelectionOwner*");
}
} // namespace

TEST(ToneMetaTypes, NamesResolveAfterRegistration)
{
    registerLikeTheEntryPoint();
    for (const char* name : {"TonePlayer::ToneGroup", "ToneSelectionOwner", "ToneSelectionOwner*"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    EXPECT_EQ(QMetaType::fromName("ToneSelectionOwner"), QMetaType::fromType<ToneSelectionOwner>());
}

TEST(ToneMetaTypes, ToneGroupComparesAndStreamsAsItsInteger)
{
    registerLikeTheEntryPoint();
    const QVariant three = QVariant::fromValue(static_cast<TonePlayer::ToneGroup>(3));
    const QVariant five = QVariant::fromValue(static_cast<TonePlayer::ToneGroup>(5));
    EXPECT_EQ(QVariant::compare(three, five), QPartialOrdering::Less);
    EXPECT_EQ(three, QVariant::fromValue(static_cast<TonePlayer::ToneGroup>(3)));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << five;
        out << static_cast<TonePlayer::ToneGroup>(0xFFFFFFFEu);
    }
    QDataStream in(bytes);
    QVariant back;
    in >> back;
    quint32 raw = 0;
    in >> raw;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(back.value<TonePlayer::ToneGroup>(), static_cast<TonePlayer::ToneGroup>(5));
    EXPECT_EQ(raw, 0xFFFFFFFEu);
}

TEST(ToneMetaTypes, SelectionOwnerRoundTripsAsAnIndependentCopy)
{
    registerLikeTheEntryPoint();
    EXPECT_TRUE(ToneSelectionOwner().isEmpty());

    ToneSelectionOwner owner;
    owner.getTones(0).push_back(Tone(57, 0, 440.0f));
    owner.getTones(3).push_back(Tone(1001, 2, 220.0f));
    const QVariant v = QVariant::fromValue(owner);
    owner.getTones(0).clear(); // the variant holds its own copy

    const ToneSelectionOwner copy = v.value<ToneSelectionOwner>();
    ASSERT_EQ(copy.getTones(0).size(), 1u);
    EXPECT_EQ(copy.getTones(0)[0], Tone(57, 0, 440.0f));
    EXPECT_EQ(copy.getTones(0)[0].source, -1);
    EXPECT_TRUE(copy.getTones(1).empty());
    ASSERT_EQ(copy.getTones(3).size(), 1u);
    EXPECT_EQ(copy.getTones(3)[0].extra, 2);

    const QVariant p = QVariant::fromValue(&owner);
    EXPECT_EQ(p.value<ToneSelectionOwner*>(), &owner);
}
