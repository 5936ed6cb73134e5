// The shared header plus GoogleTest, which every test file includes. GoogleMock stays out: no test uses it,
// and its templates cost every test unit about two seconds of compiling.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
