#pragma once
// The Sweda fiscal printer library (CONVECF), simulated over the fiscal printer engine. 1 is success,
// 0 no communication (serial port not open or printer silent), -27 a refused command. Amounts and
// fractional quantities take '.'. ECF_RelatorioGerencial opens the management report when none is open
// and prints the text; ECF_FechaRelatorioGerencial closes it.

#include <QString>

int ECF_AbrePortaSerial();
int ECF_FechaPortaSerial();
int ECF_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco);
int ECF_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                  const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                  const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto);
int ECF_CancelaItemGenerico(const QString& numeroItem);
int ECF_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor);
int ECF_EfetuaFormaPagamento(const QString& forma, const QString& valor);
int ECF_TerminaFechamentoCupom(const QString& mensagem);
int ECF_CancelaCupom();
int ECF_AcionaGaveta();
int ECF_VerificaEstadoImpressoraMFD(int& ack, int& st1, int& st2, int& st3);
int ECF_AberturaDoDia(const QString& valor, const QString& forma);
int ECF_LeituraX();
int ECF_ReducaoZ(const QString& data, const QString& hora);
int ECF_NumeroCupom(QString& numero);
// The programmed rates, ICMS and ISS, four digits each, in slot order, separated by commas.
int ECF_RetornoAliquotas(QString& aliquotas);
// The positions of the ISS rates in that table ("07,08").
int ECF_VerificaIndiceAliquotasIss(QString& indices);
// The date ("ddmmyy") and time ("hhmmss") of the last Z reduction ("000000" when none).
int ECF_DataHoraReducao(QString& data, QString& hora);
int ECF_DownloadMFD(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim,
                    const QString& usuario);
int ECF_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString& numeroCupom);
int ECF_UsaComprovanteNaoFiscalVinculado(const QString& texto);
int ECF_FechaComprovanteNaoFiscalVinculado();
int ECF_RelatorioGerencial(const QString& texto);
int ECF_FechaRelatorioGerencial();
int ECF_Sangria(const QString& valor);

// The fiscal-memory reading of the dates ("dd/mm/yyyy"), printed.
int ECF_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim);
