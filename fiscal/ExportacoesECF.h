#pragma once
// Tax data the printers produce themselves, asked of the vendor libraries directly: the Sintegra file of
// a month from a Bematech printer, the Sintegra registers of a period from a Daruma printer, and the
// fiscal-memory reading by dates of each model, printed or written to a file. Each returns the messages
// for the operator in order; the screens show them.

#include "fiscal/Impressora.h"

#include <QString>
#include <optional>

class Connection;

namespace fiscal {

// The branch's company data that fills the export forms (filiais).
struct DadosEmpresa {
    QString empresa, endereco, numero, bairro, cidade, cep, telefone1, telefone2;
};
DadosEmpresa dadosEmpresa(Connection& c, const QString& filial);

// "C:\SINTEGRA.TXT": the Bematech Sintegra file.
QString arquivoSintegraBematech();

struct SintegraBematech {
    QString razaoSocial, endereco, numero, complemento, bairro, cidade, cep, dddTelefone, telefone, dddFax, fax,
        contato, mes, ano;
    bool r60m = true, r60a = true, r60d = true, r75 = true, r60r = true, r60i = true;
};

// The library's register flags: 1 60M, 2 60A, 4 60D, 8 60I, 16 60R, 32 75.
int registrosSintegra(const SintegraBematech& s);

// A field that stops the generation: the field's title as the message names it ("Razão social" ...,
// "Mês", "Ano") and the message (kind 'E').
struct CampoRecusado {
    QString campo;
    QString mensagem;
};
std::optional<CampoRecusado> validarSintegraBematech(const SintegraBematech& s, int anoAtual);

// Opens the library's port, deletes a previous file, asks for the file and closes the port; the messages
// of each step. ok when the file now exists.
Retorno gerarSintegraBematech(const SintegraBematech& s);

struct SintegraDaruma {
    QString inicio, fim; // "ddmmyy"
    QString municipio, fax, convenio, natureza, finalidade, logradouro, numero, complemento, bairro, cep, contato,
        telefone;
};
// Every field trimmed, the library called, its code told with the Daruma texts.
Retorno gerarSintegraDaruma(const SintegraDaruma& s);

// The fiscal-memory reading of the dates ("dd/mm/yyyy") on the workstation's model: printed, or written
// to the model's file (Bematech and Daruma "c:\RETORNO.TXT", Elgin "c:\IMPRESSAO.TXT", Epson
// "c:\vorudavara\tolv.net\memfiscal.txt"; Sweda always prints). A file is reported written only when the
// library answered success and the file is there (a stale one is removed first); Retorno::ok is false
// when it is not. Model "2" and no printer read nothing.
Retorno leituraMemoriaFiscal(const Impressora& imp, const QString& inicio, const QString& fim, bool gravarArquivo,
                             bool simplificada);

} // namespace fiscal
