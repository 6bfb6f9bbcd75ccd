#pragma once
// The print road of this workstation as the parameters loaded at login hold it: only ecf.usargerenciador
// "N" sends reports straight to the device; anything else goes through the print queue.

#include "platform/report/Printing.h"

report::PrintOptions opcoesImpressaoDaEstacao();
