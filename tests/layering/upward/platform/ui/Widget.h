#pragma once
// The UI layer must not know the session.
#include "common/Sessao.h"
