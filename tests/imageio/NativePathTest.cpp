#include "imageio/NativePath.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePathTest, EveryNameRoundTrips) {
    const QByteArray names[] = {
        "plain.png",
        "caf\xc3\xa9.png",        // UTF-8
        "caf\xe9.png",            // Latin-1: not UTF-8
        "\xff\xfe\x80",           // no UTF-8 at all
        "\xc3",                   // a sequence cut short
        "\xe0\x80\xaf",           // an overlong form
        "\xed\xa0\x80",           // an encoded surrogate
        "\xf0\x9f\x94\xad lens",  // beyond the basic plane
        ":pictures/source.bmp",
    };
    for (const QByteArray& name : names) {
        EXPECT_EQ(imageio::NativeFromPath(imageio::PathFromNative(name)), name)
            << name.toHex().data();
    }
}

TEST(NativePathTest, ValidUtf8DecodesAsText) {
    EXPECT_EQ(imageio::PathFromNative("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(imageio::PathFromNative("caf\xe9"), QStringLiteral("caf") + QChar(0xDCE9));
}

}  // namespace
