#pragma once
// C:\tolv.cnf, the one-line file that names the branch the workstation belongs to and a few facts
// about it (columns: branch 1-5, cash register 6, register number 7-9, point of sale only 10, fiscal
// printer model 11). The last line counts; a short line leaves the missing columns empty.

#include <QString>
#include <optional>

struct ConfiguracaoEstacao {
    QString filial;
    QString caixa;
    QString numeroCaixa;
    QString somentePDV;
    QString modeloECF;
};

// The file's last line; nullopt when the file does not exist.
std::optional<ConfiguracaoEstacao> lerConfiguracaoEstacao();
ConfiguracaoEstacao interpretarConfiguracaoEstacao(const QString& linha);
