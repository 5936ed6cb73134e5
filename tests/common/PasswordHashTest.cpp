/*
 * Checks that HashSenha stores a salted hash that never contains the clear text, and that
 * ConfereSenha accepts only the exact typed password and rejects a stored clear text, even an
 * empty one.
 */
#include <gtest/gtest.h>

#include "common/PasswordHash.h"

using namespace common;

TEST(PasswordHash, StoresNoClearTextAndChecksIt) {
    const QString h1 = HashSenha("ABC123");
    const QString h2 = HashSenha("ABC123");
    EXPECT_FALSE(h1.contains("ABC123"));
    EXPECT_NE(h1, h2);  // salted
    EXPECT_TRUE(ConfereSenha("ABC123", h1));
    EXPECT_TRUE(ConfereSenha("ABC123", h2));
    EXPECT_FALSE(ConfereSenha("ABC124", h1));
    EXPECT_FALSE(ConfereSenha("abc123", h1));  // compared exactly, as typed
}

TEST(PasswordHash, AClearTextStoredByHandNeverMatches) {
    EXPECT_FALSE(ConfereSenha("K3096", "K3096"));
    EXPECT_FALSE(ConfereSenha("", ""));
}
