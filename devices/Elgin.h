#pragma once
// The Elgin fiscal printer library, simulated over the fiscal printer engine. 1 is success, 0 no
// communication (the serial port is not open or the printer does not answer), -27 a command the
// printer refused; Elgin_RetornoImpressora then gives the printer's error number and text.
// Payment forms are the codes programmed in the printer ("01" cash, "02" cheque ...); the ICMS slots
// of substitution, exemption and not levied are "-2", "-3", "-4". Amounts take '.' or ','; quantities
// always carry three decimals ("2.000"). Report files go to RETORNO.TXT in "C:\".

#include <QString>

int Elgin_AbrePortaSerial();
int Elgin_FechaPortaSerial();
// Programs a tax rate ("17,00" or "1700"); vinculo 1 for ISS, 0 for ICMS.
int Elgin_ProgramaAliquota(const QString& aliquota, int vinculo);
// The programmed rates, four digits each, separated by commas.
int Elgin_RetornoAliquotas(QString& aliquotas);
// The positions of the ISS rates in that table ("07,08").
int Elgin_VerificaIndiceAliquotasIss(QString& indices);
int Elgin_AbreCupom(const QString& cpfCnpj);
int Elgin_AbreCupomMFD(const QString& cpfCnpj, const QString& nome, const QString& endereco);
int Elgin_VendeItem(const QString& codigo, const QString& descricao, const QString& aliquota, const QString& unidade,
                    const QString& quantidade, int casasDecimais, const QString& valorUnitario,
                    const QString& tipoDesconto, const QString& desconto);
int Elgin_CancelaItemGenerico(const QString& numeroItem);
int Elgin_IniciaFechamentoCupom(const QString& acrescimoDesconto, const QString& tipo, const QString& valor);
int Elgin_EfetuaFormaPagamento(const QString& forma, const QString& valor);
int Elgin_TerminaFechamentoCupom(const QString& mensagem);
int Elgin_CancelaCupom();
int Elgin_AcionaGaveta();
int Elgin_RetornoImpressora(int& erro, QString& texto);
int Elgin_VerificaEstadoImpressora(int& ack, int& st1, int& st2);
int Elgin_AberturaDoDia(const QString& valor, const QString& forma);
int Elgin_LeituraX();
int Elgin_ReducaoZ(const QString& data, const QString& hora);
int Elgin_NumeroCupom(QString& numero);
int Elgin_Cancelamentos(QString& valor);
int Elgin_NumeroReducoes(QString& numero);
int Elgin_DataHoraReducao(QString& data, QString& hora);
int Elgin_DataMovimentoUltimaReducaoMFD(QString& data);
int Elgin_InicioFimGTsMFD(QString& gtInicial, QString& gtFinal);
int Elgin_RelatorioTipo60Mestre();
int Elgin_RelatorioTipo60Analitico();
int Elgin_MapaResumoMFD();
int Elgin_AbreComprovanteNaoFiscalVinculado(const QString& forma, const QString& valor, const QString& numeroCupom);
int Elgin_UsaComprovanteNaoFiscalVinculado(const QString& texto);
int Elgin_FechaComprovanteNaoFiscalVinculado();
int Elgin_AbreRelatorioGerencialMFD(const QString& indice);
int Elgin_UsaRelatorioGerencialMFD(const QString& texto);
int Elgin_FechaRelatorioGerencial();
int Elgin_Sangria(const QString& valor);

// The fiscal-memory reading of the dates ("dd/mm/yyyy"), printed; tipo "I" (printer).
int Elgin_LeituraMemoriaFiscalData(const QString& inicio, const QString& fim, const QString& tipo);
// The same written to "c:\IMPRESSAO.TXT"; tipo "c" complete, "s" simplified.
int Elgin_LeituraMemoriaFiscalSerialData(const QString& inicio, const QString& fim, const QString& tipo);
