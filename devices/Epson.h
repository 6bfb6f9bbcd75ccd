#pragma once
// The Epson fiscal printer library (InterfaceEpson), simulated over the fiscal printer engine. 0 is
// success, 1 a refused command, 2 no communication (serial port not open or printer silent).
// Numbers are whole numbers with the count of implied decimals passed beside them: a quantity "1500"
// with 3 decimals is 1.5, a price "1050" with 2 decimals is 10.50. Discounts and surcharges take
// (value, decimals, 1 discount / 0 surcharge, 0 amount / 1 percentage). Payment forms are the codes
// programmed in the printer ("01" cash ...); tax slots are "Ta" .. "Te" for ICMS rates and "F", "I",
// "N" for substitution, exemption and not levied.

#include <QString>

int EPSON_Serial_Abrir_Porta(int velocidade, int porta);
int EPSON_Serial_Fechar_Porta();
int EPSON_Fiscal_Abrir_Cupom(const QString& cpfCnpj, const QString& nome, const QString& endereco,
                             const QString& endereco2, int opcao);
int EPSON_Fiscal_Vender_Item(const QString& codigo, const QString& descricao, const QString& quantidade,
                             int casasQuantidade, const QString& unidade, const QString& preco, int casasPreco,
                             const QString& aliquota, int linhas);
int EPSON_Fiscal_Desconto_Acrescimo_Item(const QString& valor, int casas, int desconto, int percentual);
int EPSON_Fiscal_Cancelar_Item(const QString& numeroItem);
int EPSON_Fiscal_Desconto_Acrescimo_Subtotal(const QString& valor, int casas, int desconto, int percentual);
int EPSON_Fiscal_Pagamento(const QString& forma, const QString& valor, int casas, const QString& descricao1,
                           const QString& descricao2);
int EPSON_Fiscal_Mensagem_Aplicacao(const QString& mensagem, const QString& mensagem2);
int EPSON_Fiscal_Fechar_Cupom(int cortarPapel, int adicional);
int EPSON_Fiscal_Cancelar_Cupom();
int EPSON_Impressora_Abrir_Gaveta();
int EPSON_RelatorioFiscal_Abrir_Dia();
int EPSON_RelatorioFiscal_LeituraX();
int EPSON_RelatorioFiscal_RZEx(int opcao);
int EPSON_Obter_Contadores(QString& contadores);
// The rate table: per programmed slot its code and rate ("TA0700TB1200...SA0500").
int EPSON_Obter_Tabela_Aliquotas(QString& tabela);
int EPSON_NaoFiscal_Abrir_CCD(const QString& forma, const QString& valor, int casas, const QString& parcelas);
int EPSON_NaoFiscal_Imprimir_LinhaEX(const QString& texto);
int EPSON_NaoFiscal_Fechar_CCD(int cortarPapel);
int EPSON_NaoFiscal_Sangria(const QString& valor, int casas);
// A cash supply (the change fund); the first document of the day opens it.
int EPSON_NaoFiscal_Fundo_Troco(const QString& valor, int casas);

// The fiscal-memory reading of the dates ("ddmmyyyy"): opcoes sums 1 (by date), 2 simplified, 4 printed,
// 16 written to the file named; the text of the reading also goes into the buffer (at most tamanhoBuffer
// characters) and its size into tamanho.
int EPSON_RelatorioFiscal_Leitura_MF(const QString& inicio, const QString& fim, int opcoes, QString& buffer,
                                     const QString& arquivo, int& tamanho, int tamanhoBuffer);
