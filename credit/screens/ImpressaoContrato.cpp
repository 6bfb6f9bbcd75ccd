/*
 * Prints a credit contract as rows of text on an 80-column page: customer data, transaction,
 * clauses, signatures and an approval line. ImpressaoDeContrato lives for one print and keeps the
 * next free row in linha_, which its section methods advance, so their order in imprimir is the
 * order on paper. The contract model supplies the heading, the clauses and the names of the
 * parties, and the style picks normal or condensed type. Page breaks are decided only while the
 * clauses print and once before the signatures.
 */
#include "credit/screens/ImpressaoContrato.h"

#include "platform/report/TextReport.h"

namespace credito {

namespace {

const QString kSimboloContrato = QStringLiteral("R$");

QString dmaContrato(QDate d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString valorContrato(Currency v)
{
    return kSimboloContrato + v.format(u"##,##0.00");
}

// A text of the condensed lines of the signature block with a second part starting at character 80.
QString aos80(const QString& inicio, const QString& fim)
{
    // A first part longer than 79 characters is not cut; it pushes the second part to the right.
    // Positions count from the start of the text, not from the edge of the page.
    return inicio.leftJustified(79, QLatin1Char(' ')) + fim;
}

class ImpressaoDeContrato {
public:
    ImpressaoDeContrato(report::TextReport& r, const DadosContrato& d) : r_(r), d_(d) {}

    void imprimir()
    {
        r_.setTitle(QStringLiteral("IMPRESSÃO DE CONTRATO"));
        r_.setAccents(report::TextReport::Accents::Strip);
        r_.open();
        const QString empresa = e("empresa");
        r_.printCentered(1, 40, empresa, report::Bold | report::Expanded);
        r_.printCentered(2, 40, d_.modelo.cabecalho, report::Bold);
        // Rows 1 and 2 hold the company and the contract title.
        linha_ = 3;
        dadosCliente();
        transacao();
        // Any other style prints neither opening nor clauses, only the customer, the transaction
        // and the closing lines. A model with no name for the customer's party gets no opening and
        // no signatures, but its clauses still print.
        const bool estiloValido = d_.estilo == QLatin1Char('1') || d_.estilo == QLatin1Char('2');
        const bool partes = !d_.modelo.denominacaocliente.trimmed().isEmpty();
        if (estiloValido) {
            if (partes)
                abertura();
            texto(d_.modelo.texto, 2);
            texto(d_.modelo.clausulacabecalho, 4);
        }
        linha_ += 2;
        // The signature block moves linha_ on by 8 rows, so a block starting on row 58 puts the
        // approval line on row 66. A start on row 59 or later goes to a new page instead.
        if (linha_ > 58)
            novaPagina();
        if (partes)
            assinaturas();
        // Printed for every contract, on the current row when the signatures are left out.
        r_.print(linha_, 5,
                 QStringLiteral("Aprovado em:") + dmaContrato(d_.data) +
                     QStringLiteral(" Por: ___________________  Revisão em:___/____/______ Por: ___________________   "),
                 report::Condensed);
        r_.close();
    }

private:
    // An empty company or customer set yields blank text, so the form still prints with its
    // labels.
    QString e(const char* n) const { return d_.empresa.isEmpty() ? QString() : d_.empresa.field(0, QString::fromLatin1(n)).asString(); }
    QString c(const char* n) const { return d_.cliente.isEmpty() ? QString() : d_.cliente.field(0, QString::fromLatin1(n)).asString(); }
    QDate data(const char* n) const
    {
        return d_.cliente.isEmpty() ? QDate() : d_.cliente.field(0, QString::fromLatin1(n)).asDate();
    }
    // Advances the row but does not check for the end of the page; texto does that itself after
    // each line.
    void linha(const QString& t, unsigned estilo = report::Normal, int coluna = 1)
    {
        r_.print(linha_, coluna, t, estilo);
        ++linha_;
    }
    void novaPagina()
    {
        r_.newPage();
        linha_ = 1;
    }

    void dadosCliente()
    {
        r_.printCentered(linha_++, 40, QStringLiteral("Dados do Cliente"), report::Bold);
        // A filled CNPJ makes the customer a company, which skips the birth date, parents, job and
        // spouse.
        const bool empresa = !c("cnpj").trimmed().isEmpty();
        if (!empresa) {
            const QDate n = data("nascimento");
            // Printed at the right edge without advancing the row, so it shares its line with the
            // name printed next. A date in 1900 or earlier counts as not filled in and leaves
            // blanks to complete by hand.
            r_.printRight(linha_, 80,
                          QStringLiteral("Data Nasc: ") + (n.isValid() && n.year() > 1900 ? dmaContrato(n) : QStringLiteral("__/__/______")));
        }
        linha(QStringLiteral("Nome..........: ") + c("codigo") + QStringLiteral(" -") + c("nome"));
        if (empresa)
            linha(QStringLiteral("CNPJ.........: ") + c("cnpj") + QStringLiteral("  Inscrição: ") + c("inscricao"));
        else
            linha(QStringLiteral("C.P.F.........: ") + c("cpf") + QStringLiteral("  RG: ") + c("identidade"));
        linha(QStringLiteral("CEP...........: ") + c("cep") + QStringLiteral(" Bairro: ") + c("bairro"));
        linha(QStringLiteral("Endereço......: ") + c("endereco") + QStringLiteral(" Nº: ") + c("numero"));
        linha(QStringLiteral("Cidade........: ") + c("cidade") + QStringLiteral(" UF: ") + c("estado"));
        linha(QStringLiteral("Telefone......: ") + c("telefone") + QStringLiteral(" E-mail: ") + c("email"));
        if (empresa) {
            // The transaction heading of a company therefore falls on row 11, against row 18 for a
            // person.
            ++linha_; // one line left empty before the transaction
            return;
        }
        linha(QStringLiteral("Pai...........: ") + c("pai"));
        linha(QStringLiteral("Mãe...........: ") + c("mae"));
        linha(QStringLiteral("Empresa Trab..: ") + c("localtrabalho"));
        linha(QStringLiteral("End. Trab.....: ") + c("enderecotrab"));
        linha(QStringLiteral("Bairro Trab...: ") + c("bairrotrab") + QStringLiteral(" Cidade: ") + c("cidadetrab"));
        // Read as an amount, not through c(), so that it prints with two decimals.
        const Currency salario = d_.cliente.isEmpty() ? Currency() : d_.cliente.field(0, QStringLiteral("salario")).asCurrency();
        linha(QStringLiteral("Cargo.........: ") + c("profissao") + QStringLiteral(" Salario:") + kSimboloContrato +
              salario.format(u"0.00"));
        if (!c("conjuge").trimmed().isEmpty()) {
            const QDate n = data("nascimentoconj");
            const bool ok = n.isValid() && n.year() > 1900;
            linha(QStringLiteral("Conjuge.......: ") + c("conjuge") +
                  (ok ? QStringLiteral(" Data Nascimento: ") + dmaContrato(n) : QStringLiteral(" Data Nascimento: ____/____/______")));
            linha(QStringLiteral("Cpf. Conjuge..: ") + c("cpfconj") + QStringLiteral(" RG: ") + c("identidadeconj") +
                  (ok ? QStringLiteral(" Nasc.: ") + dmaContrato(n) : QStringLiteral(" Nasc.: __/__/____")));
        } else {
            // Skips the two rows the spouse would take, so the transaction starts on row 18 either
            // way.
            linha_ += 2; // the spouse's lines left empty
        }
    }

    void transacao()
    {
        r_.printCentered(linha_++, 40, QStringLiteral("Informações da Transação"), report::Bold);
        // Without a transaction a single row of blanks is printed for filling in by hand, in place
        // of the three rows of figures.
        if (!d_.transacao) {
            linha(QStringLiteral("Documento..:_______________  Valor....R$:_______________  Nr. Parcelas:_______"));
            return;
        }
        const contratos::Transacao& t = *d_.transacao;
        linha(QStringLiteral("Documento..: ") + QString::number(t.documento) + QStringLiteral(" Data.......:") + dmaContrato(t.data));
        // The financed amount is the gross total less the down payment: 1000.00 with 200.00 down
        // shows 800.00.
        linha(QStringLiteral("Valor......: ") + valorContrato(t.totalBruto) + QStringLiteral(" Vr.Entrada : ") + valorContrato(t.entrada) +
              QStringLiteral(" Vr. Financiado: ") + valorContrato(t.totalBruto - t.entrada));
        linha(QStringLiteral("Nr. Prestações: ") + QString::number(t.nrParcelas) + QStringLiteral(" Vr.Prest.: ") +
              valorContrato(t.valorPrestacao) + QStringLiteral(" Venc. 1ª Prest.: ") + dmaContrato(t.primeiroVencimento));
    }

    // The paragraph is broken by hand, six normal lines for style 1 and four condensed ones for
    // the other, which can only be style 2 here. Nothing wraps, so long company data lengthens its
    // own line. In style 1 the word "simplesmente" is split on purpose between two lines.
    void abertura()
    {
        ++linha_;
        r_.printCentered(linha_++, 40, QStringLiteral("Cláusulas Contratuais"), report::Bold);
        const QString emp = e("empresa"), cnpj = e("cnpj"), ie = e("inscricao"), cidade = e("cidade"),
                      uf = e("estado"), end = e("endereco");
        const QString de = d_.modelo.denominacaoempresa, dc = d_.modelo.denominacaocliente, tit = d_.modelo.cabecalho;
        if (d_.estilo == QLatin1Char('1')) {
            for (const QString& t : {emp + QStringLiteral(". CNPJ: ") + cnpj + QStringLiteral(" e com I.E. n.º:") + ie +
                                         QStringLiteral(" estabelecida na cidade "),
                                     QStringLiteral("de ") + cidade + QLatin1Char('-') + uf + QLatin1Char(' ') + end +
                                         QStringLiteral(", doravante chamada "),
                                     QStringLiteral("simplesmente  ") + de +
                                         QStringLiteral(" e a pessoa acima qualificada doravante chamada simples_ "),
                                     QStringLiteral("mente, de ") + dc + QStringLiteral(" tem justo e acordado o presente ") + tit,
                                     QStringLiteral("que se regerá pelas "), QStringLiteral("cláusulas e condições adiante firmadas:")})
                linha(t, report::Normal, 2);
        } else {
            for (const QString& t : {emp + QStringLiteral(". CNPJ: ") + cnpj + QStringLiteral(" e com I.E. n.º:") + ie +
                                         QStringLiteral(" estabelecida na cidade de ") + cidade + QLatin1Char('-') + uf,
                                     end + QStringLiteral(", doravante chamada simplesmente  ") + de +
                                         QStringLiteral(" e a pessoa acima"),
                                     QStringLiteral("qualificada doravante chamada simplesmente, de ") + dc +
                                         QStringLiteral(" tem justo e acordado o presente ") + tit,
                                     QStringLiteral("que se regerá pelas cláusulas e condições adiante firmadas:")})
                linha(t, report::Condensed, 2);
        }
        ++linha_; // one empty line before the clauses
    }

    void texto(const QString& texto, int coluna)
    {
        if (texto.isEmpty())
            return;
        const unsigned estilo = d_.estilo == QLatin1Char('2') ? report::Condensed : report::Normal;
        QString t = texto;
        // Leaves bare line feeds, so text stored with either line ending splits the same way.
        // Empty lines are kept as empty rows, and long ones are not wrapped.
        t.remove(QLatin1Char('\r'));
        for (const QString& l : t.split(QLatin1Char('\n'))) {
            linha(l, estilo, coluna);
            // Row 60 is the last one used for clauses: printing on it moves linha_ to 61 and
            // starts a new page, even after the final line.
            if (linha_ > 60)
                novaPagina();
        }
    }

    void assinaturas()
    {
        // print leaves linha_ where it is, so the step of 2 below gives one empty row under the
        // place and date.
        r_.print(linha_, 10, e("cidade") + QStringLiteral(", ") + dmaContrato(d_.data));
        linha_ += 2;
        const QString traco(32, QLatin1Char('_'));
        // The two rules and the gap take 32 + 9 + 32 = 73 characters, which aos80 pads to 79
        // before the guarantor's rule. The lines below use the same position for the guarantor's
        // data.
        linha(aos80(traco + QString(9, QLatin1Char(' ')) + traco, traco), report::Condensed, 10);
        linha(aos80(QString(7, QLatin1Char(' ')) + d_.modelo.denominacaocliente.leftJustified(26, QLatin1Char(' ')) +
                        d_.modelo.denominacaoempresa,
                    QStringLiteral("Avalista:") + c("avalista")),
              report::Condensed, 10);
        linha(aos80(QStringLiteral("TESTEMUNHAS"), QStringLiteral("RG......:") + c("identidadeaval")), report::Condensed, 10);
        linha(aos80(QString(), QStringLiteral("CPF.....:") + c("cpfavalista")), report::Condensed, 10);
        linha(aos80(QStringLiteral("1.") + QString(30, QLatin1Char('_')) + QString(7, QLatin1Char(' ')) +
                        QStringLiteral("2.") + traco,
                    QStringLiteral("CNPJ.....:")),
              report::Condensed, 10);
        linha_ += 1; // the approval line two lines down
    }

    // Both are references, so the report and the contract data must outlive the object;
    // imprimirContrato uses it as a temporary within one call.
    report::TextReport& r_;
    const DadosContrato& d_;
    int linha_ = 3;
};

} // namespace

void imprimirContrato(report::TextReport& r, const DadosContrato& d)
{
    ImpressaoDeContrato(r, d).imprimir();
}

} // namespace credito
