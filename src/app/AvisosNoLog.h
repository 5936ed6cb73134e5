#pragma once

// Qt's warnings and worse (among them the errors a cleanup swallowed) go to the error log for the support,
// as well as to the standard error as before.
void EnviaAvisosAoLog();
