#pragma once
// The Daruma fiscal printer library (Daruma32), simulated over the fiscal printer engine. 1 is success;
// 0 no communication; -2 an argument that cannot be read; -3 a tax rate not programmed; -24 a payment
// form not programmed; -27 the printer refused the command (Daruma_FI_RetornoImpressora tells why).
// Amounts and fractional quantities take '.' ("1.500"). The fiscal memory download goes to
// "Retorno.txt" in the program folder.

#include <QString>

int Daruma_FI_AbreCupom(const QString& cpfCnpj);
int Daruma_FI_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                        const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                        const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto);
int Daruma_FI_CancelaItemGenerico(const QString& numeroItem);
int Daruma_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor);
int Daruma_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor);
int Daruma_FI_TerminaFechamentoCupom(const QString& mensagem);
int Daruma_FI_CancelaCupom();
int Daruma_FI_AcionaGaveta();
int Daruma_FI_RetornoImpressora(int& ack, int& st1, int& st2);
int Daruma_FI_AberturaDoDia(const QString& valor, const QString& forma);
int Daruma_FI_LeituraX();
int Daruma_FI_ReducaoZ(const QString& data, const QString& hora);
int Daruma_FI_NumeroCupom(QString& numero);
// The programmed rates, ICMS and ISS, four digits each, in slot order, separated by commas.
int Daruma_FI_RetornoAliquotas(QString& aliquotas);
// The positions of the ISS rates in that table ("07,08").
int Daruma_FI_VerificaIndiceAliquotasIss(QString& indices);
// The date ("ddmmyy") and time ("hhmmss") of the last Z reduction ("000000" when none).
int Daruma_FI_DataHoraReducao(QString& data, QString& hora);
int Daruma_FIMFD_DownloadDaMFD(const QString& inicio, const QString& fim);
int Daruma_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString& numeroCupom);
int Daruma_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto);
int Daruma_FI_FechaComprovanteNaoFiscalVinculado();
int Daruma_FI_AbreRelatorioGerencial();
int Daruma_FI_RelatorioGerencial(const QString& texto);
int Daruma_FI_FechaRelatorioGerencial();
int Daruma_FI_Sangria(const QString& valor);

// The Sintegra registers of the period (dates "ddmmyy") from the printer's memories, every register
// (60M, 60A, 60D, 60I, 60R, 75) after the register 11, written to "C:\Daruma\Sintegra.txt".
int Daruma_Sintegra_GerarRegistrosArq(const QString& inicio, const QString& fim, const QString& municipio,
                                      const QString& fax, const QString& convenio, const QString& natureza,
                                      const QString& finalidade, const QString& logradouro, const QString& numero,
                                      const QString& complemento, const QString& bairro, const QString& cep,
                                      const QString& contato, const QString& telefone);
// The fiscal-memory reading of the dates ("dd/mm/yyyy"): printed, or written to "c:\RETORNO.TXT".
int Daruma_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim);
int Daruma_FI_LeituraMemoriaFiscalSerialData(const QString& inicio, const QString& fim);
