#pragma once
// Rules hold no form, not even their own subsystem's.
#include "care/UAtendimento.h"
