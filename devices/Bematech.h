#pragma once
// The Bematech fiscal printer library (BEMAFI32), simulated over the fiscal printer engine: the calls
// the fiscal operations make, with their argument order and return codes. 1 is success; 0 no
// communication; -2 an argument that cannot be read; -24 a payment form not programmed. A command the
// printer refuses still returns 1 and is told by the status bytes (Bematech_FI_RetornoImpressora):
// ST1 128 end of paper, ST1 2 coupon open, ST2 16 tax rate not programmed, ST2 4 cancellation not
// allowed, ST2 1 command not executed. A printer that answers NAK gives ACK 21.
//
// Amounts take '.' or ',' as decimal separator; quantities of type "F" take ',' (e.g. "1,500").
// Report files are written to RETORNO.TXT in the folder of key "Path" of section "Sistema" of
// bemafi32.ini in the installation folder.

#include <QString>

int Bematech_FI_AbreCupom(const QString& cpfCnpj);
int Bematech_FI_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco);
// The programmed rates, ICMS and ISS, four digits each, in slot order, separated by commas.
int Bematech_FI_RetornoAliquotas(QString& aliquotas);
// The positions of the ISS rates in that table ("07,08"), two digits each, separated by commas.
int Bematech_FI_VerificaIndiceAliquotasIss(QString& indices);
// Programs a tax rate ("17,00" or "1700") into the next free slot; vinculo 1 for ISS, 0 for ICMS. A
// table already full answers -1.
int Bematech_FI_ProgramaAliquota(const QString& aliquota, int vinculo);
// Prints the printer's configuration on the paper.
int Bematech_FI_ImprimeConfiguracoesImpressora();
int Bematech_FI_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota,
                          const QString& tipoQuantidade, const QString& quantidade, int casasDecimais,
                          const QString& valorUnitario, const QString& tipoDesconto, const QString& desconto);
// The description of the next item sold, up to 200 characters, instead of the 29 the sale command takes.
int Bematech_FI_AumentaDescricaoItem(const QString& descricao);
int Bematech_FI_CancelaItemGenerico(const QString& numeroItem);
int Bematech_FI_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor);
// Fills a cheque on the printer's cheque station (bank of 3 digits, value as decimal text).
int Bematech_FI_ImprimeCheque(const QString& banco, const QString& valor, const QString& favorecido,
                              const QString& cidade, const QString& data, const QString& mensagem);
int Bematech_FI_EfetuaFormaPagamento(const QString& forma, const QString& valor);
int Bematech_FI_TerminaFechamentoCupom(const QString& mensagem);
int Bematech_FI_CancelaCupom();
int Bematech_FI_AcionaGaveta();
// The drawer's sensor: estado 0 while the drawer is open, 1 when it is shut.
int Bematech_FI_VerificaEstadoGaveta(int& estado);
int Bematech_FI_VerificaEstadoImpressora(int& ack, int& st1, int& st2);
int Bematech_FI_RetornoImpressora(int& ack, int& st1, int& st2);
int Bematech_FI_VerificaImpressoraLigada();
int Bematech_FI_AberturaDoDia(const QString& valor, const QString& forma);
int Bematech_FI_LeituraX();
int Bematech_FI_ReducaoZ(const QString& data, const QString& hora);
int Bematech_FI_NumeroCupom(QString& numero);
int Bematech_FI_Cancelamentos(QString& valor);
int Bematech_FI_NumeroReducoes(QString& numero);
// The printer's register number, four digits ("0001").
int Bematech_FI_NumeroCaixa(QString& numero);
int Bematech_FI_DataHoraReducao(QString& data, QString& hora);
int Bematech_FI_DataMovimentoUltimaReducaoMFD(QString& data);
int Bematech_FI_InicioFimGTsMFD(QString& gtInicial, QString& gtFinal);
int Bematech_FI_RelatorioTipo60Mestre();
int Bematech_FI_RelatorioTipo60Analitico();
int Bematech_FI_MapaResumoMFD();
int Bematech_FI_DownloadMFD(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim,
                            const QString& usuario);
int Bematech_FI_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor,
                                                  const QString& numeroCupom);
int Bematech_FI_UsaComprovanteNaoFiscalVinculado(const QString& texto);
int Bematech_FI_FechaRelatorioGerencial();
int Bematech_FI_RelatorioGerencial(const QString& texto);
int Bematech_FI_Sangria(const QString& valor);

// The serial port of the library's own calls (Sintegra): 1 opened or closed, 0 printer silent.
int Bematech_FI_AbrePortaSerial();
int Bematech_FI_FechaPortaSerial();
// The Sintegra file of a month ("01".."12", "yyyy") from the printer's memories; registros sums 1 60M,
// 2 60A, 4 60D, 8 60I, 16 60R, 32 75. -2 for a month or year that cannot be read.
int Bematech_FI_RelatorioSintegraMFD(int registros, const QString& arquivo, const QString& mes, const QString& ano,
                                     const QString& razaoSocial, const QString& endereco, const QString& numero,
                                     const QString& complemento, const QString& bairro, const QString& cidade,
                                     const QString& cep, const QString& telefone, const QString& fax,
                                     const QString& contato);
// The fiscal-memory reading of the dates ("dd/mm/yyyy"), printed.
int Bematech_FI_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim);
// The same written to "c:\RETORNO.TXT"; tipo "c" complete, "s" simplified.
int Bematech_FI_LeituraMemoriaFiscalSerialDataMFD(const QString& inicio, const QString& fim, const QString& tipo);
