#pragma once
#include "platform/db/Table.h"
#include "common/Mensagens.h"
