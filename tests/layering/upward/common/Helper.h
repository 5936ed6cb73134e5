#pragma once
// A shared helper must not reach the main window.
#include "shell/UPrinc.h"
