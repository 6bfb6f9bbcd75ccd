#pragma once
// Documents without tax on the fiscal printer (linked voucher, management report, cash withdrawal) and
// the cash drawer. A document is printed by one "Abrir", any number of "Imprimir" and one "Fechar".
// Note the argument order: the voucher takes the action first, the report takes it second.

#include <QString>

void ImprimirComprovanteVinculado(const QString& acao, const QString& forma = QString(), const QString& valor = QString(),
                                  const QString& texto = QString(), const QString& naoUsado = QString());
void ImprimirRelatorioGerencial(const QString& texto, const QString& acao);
void SangriaECF(const QString& valor);
// Opens the drawer of the workstation's drawer model (ecf.modeloGaveta).
void AbrirGavetaECF();
