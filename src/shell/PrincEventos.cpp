/*
 * The datasets' field preparation, event wiring and scroll handlers do nothing.
 */
#include "shell/PrincDataSets.h"

void PrincDataSets::preparaCampos() {}

void PrincDataSets::ligaEventos() {}

void PrincDataSets::TbPostoTraAfterScroll(db::DataSet&) {}

void PrincDataSets::TbFuncionaAfterScroll(db::DataSet&) {}
