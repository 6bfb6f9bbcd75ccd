/*
 * Lays the values of a Ficha out as a text report of 80 columns by 66 lines. A header callback
 * draws the head of a page and leaves the cursor below it; the small writer then puts the body
 * down line by line and asks for a new page when the sheet is full. The writer keeps no position
 * of its own, so blank lines or a page break made straight on the report mix with its calls. The
 * values arrive as finished text, apart from the date and time of printing.
 */
#include "customers/screens/FichaCadastral.h"

namespace clientes {

namespace {

// The last line item() writes on; with 66 lines to the sheet, the two at the foot stay blank.
const int UltimaLinha = 64;

class Escrita {
public:
    Escrita(report::TextReport& r) : r_(r) {}
    // One line of the body at column 2 (a new page when the sheet is full).
    void item(const QString& texto, int coluna = 2, unsigned estilo = report::Normal)
    {
        // Tested before printing, not after, so a page is begun only when there is a line to put
        // on it: with line() at 64 the text still goes on this page, at 65 it goes on the next.
        if (r_.line() > UltimaLinha)
            r_.newPage();
        r_.print(r_.line(), coluna, texto, estilo);
        r_.nextLine();
    }
    void separador() { item(QString(78, QLatin1Char('-'))); }
    void titulo(const QString& t, bool primeiro = false)
    {
        // The first section of a part goes without the blank line and the upper rule, since only
        // the part's own heading stands above it.
        if (!primeiro) {
            // This step does not test for the foot of the sheet; the separador() after it does,
            // through item().
            r_.nextLine();
            separador();
        }
        item(t, 2, report::Bold);
        separador();
    }

private:
    report::TextReport& r_;
};

} // namespace

report::TextReport fichaCadastral(const Ficha& f)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Impressão individual de cliente"));
    r.setAccents(report::TextReport::Accents::Strip);
    // The callback refers to f instead of copying it, so f must live for as long as pages are
    // begun; here the last one begins before the function returns.
    r.setHeader([&f](report::TextReport& rel) {
        rel.print(1, 1, f.fantasia, report::Bold | report::Expanded);
        rel.printRight(1, 80, QStringLiteral("Data:  ") + f.data.toString(QStringLiteral("dd/MM/yyyy")));
        rel.print(2, 1, QStringLiteral("FICHA CADASTRAL DO CLIENTE "), report::Bold);
        rel.printRight(2, 80, QStringLiteral("Hora:   ") + f.hora.toString(QStringLiteral("hh:mm:ss")));
        rel.print(3, 1,
                  f.cadastradoPor + QStringLiteral("- DATA DO CADASTRO: ") + f.dataCadastro +
                      QStringLiteral("  IMPRESSO POR : ") + f.operador,
                  report::Pitch12);
        rel.print(4, 1, QString(80, QLatin1Char('=')));
        rel.print(5, 1, f.processo, report::Bold);
        rel.print(6, 1, QString(80, QLatin1Char('=')));
        rel.setLine(7);
    });
    r.open();
    Escrita e(r);
    e.item(QStringLiteral("Dados Cadastrais"), 2, report::Expanded);
    e.titulo(QStringLiteral("Informações Básicas do cliente"), true);
    e.item(QStringLiteral("Nome: ") + f.nome);
    e.item(QStringLiteral("Data Nascimento: ") + f.nascimento);
    e.item(QStringLiteral("Apelido: ") + f.apelido + QStringLiteral("             Estado Civil: ") + f.estadoCivil +
           QStringLiteral("        Sexo: ") + f.sexo);
    e.item(QStringLiteral("Conjuge: ") + f.conjuge);
    e.titulo(QStringLiteral("Informações de Contacto"));
    e.item(QStringLiteral("Endereço: ") + f.endereco + QStringLiteral(" N.º ") + f.numero);
    e.item(QStringLiteral("Bairro: ") + f.bairro);
    e.item(QStringLiteral("Cidade: ") + f.cidade + QStringLiteral("         UF:") + f.uf + QStringLiteral("         CEP: ") +
           f.cep);
    e.item(QStringLiteral("Tel. 1:    ") + f.tel1 + QStringLiteral("     Tel. 2: ") + f.tel2 +
           QStringLiteral("    Ap. Celular: ") + f.celular + QStringLiteral("    Fax: ") + f.fax);
    e.item(QStringLiteral("E-mail: ") + f.email);
    e.item(QStringLiteral("Site: ") + f.site);
    e.item(QStringLiteral("Tipo Residencia: ") + f.tipoResidencia + QStringLiteral("      Valor do Aluguel/Financimento: ") +
           f.aluguel);
    e.titulo(QStringLiteral("Documentação"));
    e.item(QStringLiteral("CPF: ") + f.cpf);
    e.item(QStringLiteral("CNPJ: ") + f.cnpj);
    e.item(QStringLiteral("RG: ") + f.rg);
    e.item(QStringLiteral("Inscrição Estadual: ") + f.inscricao);
    e.titulo(QStringLiteral("Dados do trabalho"));
    e.item(QStringLiteral("Local do Trabalho: ") + f.localTrabalho);
    e.item(QStringLiteral("Endereço do trabalho: ") + f.enderecoTrabalho);
    e.item(QStringLiteral("Bairro / Cidade / UF trabalho: ") + f.bairroTrabalho + QStringLiteral(" ,") +
           f.cidadeTrabalho + QStringLiteral("-") + f.ufTrabalho);
    e.item(QStringLiteral("Profissão : ") + f.profissao);
    e.item(QStringLiteral("Salário/renda: R$") + f.salario);
    e.titulo(QStringLiteral("Informações adicionais"));
    e.item(QStringLiteral("Pai: ") + f.pai);
    e.item(QStringLiteral("Mãe: ") + f.mae);
    e.item(QStringLiteral("Observação: "));
    // Each typed line passes through item(), so a long note runs on to further pages. The "\r"
    // that a "\r\n" ending leaves after the split is taken off before printing.
    for (const QString& l : f.observacao.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        e.item(QString(l).remove(QLatin1Char('\r')), 14);

    // The second part begins on a fresh page wherever the first one ended; a note that overflows
    // the first page therefore puts one more page before it.
    r.newPage();
    e.item(QStringLiteral("Dados Complementares"), 2, report::Expanded);
    e.titulo(QStringLiteral("Endereço Complementar"), true);
    e.item(QStringLiteral("Endereço: ") + f.endereco2);
    e.item(QStringLiteral("Bairro: ") + f.bairro2);
    e.item(QStringLiteral("Cidade: ") + f.cidade2 + QStringLiteral("             UF: ") + f.uf2 +
           QStringLiteral("        CEP: ") + f.cep2);
    r.nextLine(2);
    e.item(QStringLiteral("AUTORIZAÇÃO DE CADASTRO"), 2, report::Expanded);
    r.nextLine(1);
    e.item(QStringLiteral("Autorizo a abertura do referido cadastro, bem como, aceito em todo seu teor,"));
    e.item(QStringLiteral("as normas de crédito vigente, a troca de informações creditícias e em caso "));
    e.item(QStringLiteral("de inadimplemento a inclusão do meu nome nos órgãos de negativação pertinente."));
    r.nextLine(2);
    e.item(f.cidadeFilial + QStringLiteral(", ___/ ___/_______"));
    r.nextLine(1);
    e.item(QStringLiteral("Aval. :"));
    r.nextLine(1);
    e.item(QStringLiteral("Ass.  :"));
    r.close();
    return r;
}

} // namespace clientes
