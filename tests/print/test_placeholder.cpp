/*
 * Registers one empty test, which passes whenever it is run.
 */
#include <gtest/gtest.h>
TEST(Print, Placeholder) {}
