// The shared header plus GoogleTest and GoogleMock, which nearly every test file includes.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif
