/*
 * Finds the branch's collection account, numbers the slips of a credit sale and hands the numbered
 * instalments to one of two printing roads, the component or the laser batch. NumeracaoBoletos is
 * what ties the steps together: line k of parcelas belongs to entry k of bloquetes, and S is the
 * base the laser numbers are counted from. numerarBoletosVenda therefore has to run before either
 * printing function, and these take no connection and work from what it returned. A document's
 * stored nrboletobancario decides between a first issue, which writes, and a reissue, which reads
 * the earlier numbers back.
 */
#include "printing/BoletosVenda.h"

#include "banking/Cobranca.h"
#include "banking/NossoNumero.h"
#include "core/Helpers.h"
#include "platform/db/Transaction.h"

namespace printing {

// boletobancario is tested first and wins: without it the answer is Formulario even if
// boletocobrebemX is on. The result also matters to the numbering, since numerarBoletosVenda
// starts one number higher for Componente.
ProducaoBoleto producaoBoleto(const LinhaParametros& cf)
{
    if (!cf.sim(QStringLiteral("boletobancario")))
        return ProducaoBoleto::Formulario;
    return cf.sim(QStringLiteral("boletocobrebemX")) ? ProducaoBoleto::Componente : ProducaoBoleto::Laser;
}

QString perguntaSemConta()
{
    return QStringLiteral("Vá nas filiais, em departamento financeiro e escolha uma conta corrente. Deseja fazer "
                          "agora ? !");
}

QString mensagemContaNaoExiste()
{
    return QStringLiteral("Conta não encontrada. Vá nas filiais, em departamento financeiro e escolha uma conta "
                          "corrente !");
}

// The result starts as Falta, so a branch that has no row and a branch with a blank conta both
// leave by the early return. The conta member holds a real account only when situacao is Ok; in
// the other two cases it is still default-built and must not be used.
ContaDosBoletos contaDosBoletos(Connection& c, const QString& filial)
{
    ContaDosBoletos r;
    const DataSet f = c.select(QStringLiteral("select conta, bancoconta from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    // Trimmed so that a conta of spaces alone counts as none chosen.
    const QString numero = f.isEmpty() ? QString() : f.field(0, QStringLiteral("conta")).asString().trimmed();
    if (numero.isEmpty())
        return r;
    // The account of that number at the branch's bank (an account is known by both).
    const auto conta = banking::contaPorNumero(c, int(f.field(0, QStringLiteral("bancoconta")).asInteger()), numero);
    if (!conta) {
        r.situacao = ContaDosBoletos::Situacao::NaoEncontrada;
        return r;
    }
    r.situacao = ContaDosBoletos::Situacao::Ok;
    r.conta = *conta;
    return r;
}

// The order is part of the numbering: numbers are given by position, and a laser reissue counts
// them again from S by position. inc settles ties between lines of the same date and type, so the
// same lines come back in the same order. Lines are picked by workstation and type only, not by
// document, so the workstation's rows must already be those of the document being issued.
DataSet parcelasBoleto(Connection& c, const QString& ip)
{
    return c.select(QStringLiteral("select * from caixas where enderecoip = :ip and (tipopagamento = 'CR' or "
                                   "tipopagamento = 'RN') order by vencimento, tipopagamento, inc"),
                    {{QStringLiteral("ip"), ip}});
}

namespace {

// Another workstation issued the document first: the transaction is undone and its numbers reissued.
struct PerdeuADisputa {};

// The stored nrboleto is not a slip number but nrParcelas + S, as numerarBoletosVenda writes it.
// Zero means that no slips have been issued yet.
struct CabecalhoDocumento {
    qint64 nrboleto = 0;
    qint64 nrParcelas = 0;
};

// Both columns are read as text and converted; empty text becomes 0, and so does a document that
// is not found, which makes it look like one without slips.
CabecalhoDocumento lerDocumento(Connection& c, int documento)
{
    const DataSet d = c.select(QStringLiteral("select nrboletobancario, NrParcelas from contdocs where documento = :d "
                                              "order by documento desc limit 1"),
                               {{QStringLiteral("d"), documento}});
    CabecalhoDocumento r;
    if (!d.isEmpty()) {
        r.nrboleto = d.field(0, QStringLiteral("nrboletobancario")).asString().trimmed().toLongLong();
        r.nrParcelas = d.field(0, QStringLiteral("NrParcelas")).asString().trimmed().toLongLong();
    }
    return r;
}

// Takes back the sum written at the first issue. With S = 120 and 3 instalments, 123 was stored
// and 123 - 3 gives 120 again. A difference of exactly 1 is returned as 0.
qint64 inicioDaReemissao(const CabecalhoDocumento& d)
{
    const qint64 s = d.nrboleto - d.nrParcelas;
    return s == 1 ? 0 : s;
}

// A reissue prints the numbers the instalments were marked with, on the account that numbered them.
void reemissao(Connection& c, int documento, NumeracaoBoletos& n)
{
    // One entry is added for each line, an empty one when the instalment has no row, so that
    // bloquetes keeps the same indexes as parcelas.
    n.bloquetes.clear();
    QString contaDosBoletos;
    int bancoDosBoletos = 0;
    for (int k = 0; k < n.parcelas.recordCount(); ++k) {
        const DataSet m = c.select(QStringLiteral("select bloquete, contaboleto, bancoboleto from crmovclientes"
                                                  " where documento = :d and nrparcela = :p order by inc limit 1"),
                                   {{QStringLiteral("d"), documento},
                                    {QStringLiteral("p"), n.parcelas.field(k, QStringLiteral("nrparcela")).asString()}});
        n.bloquetes << (m.isEmpty() ? QString() : m.field(0, QStringLiteral("bloquete")).asString());
        // The first line that has an account recorded decides for the whole document; later lines
        // are not compared with it.
        if (!m.isEmpty() && contaDosBoletos.isEmpty()) {
            contaDosBoletos = m.field(0, QStringLiteral("contaboleto")).asString();
            bancoDosBoletos = int(m.field(0, QStringLiteral("bancoboleto")).asInteger());
        }
    }
    // n.conta already holds the account the caller chose. It stays when no instalment recorded an
    // account, when the recorded one is the same, or when the recorded one can no longer be found;
    // otherwise the recorded account replaces it. This matters when the branch changed its account
    // after the first issue.
    if (contaDosBoletos.isEmpty() ||
        banking::mesmaConta(bancoDosBoletos, contaDosBoletos, n.conta.codigobanco, n.conta.conta))
        return;
    if (const auto k = banking::contaPorNumero(c, bancoDosBoletos, contaDosBoletos))
        n.conta = *k;
}

} // namespace

// The document is first read outside the transaction, which is enough to recognise a reissue. It
// is not enough to prove a first issue, because another workstation may claim the document in
// between, so the conditional update of contdocs inside the transaction has the final say. Errors
// other than the lost claim pass through to the caller.
NumeracaoBoletos numerarBoletosVenda(Connection& c, const banking::ContaBancaria& conta, const QString& ip,
                                     int documento, ProducaoBoleto producao)
{
    NumeracaoBoletos n;
    n.conta = conta;
    n.parcelas = parcelasBoleto(c, ip);
    CabecalhoDocumento doc = lerDocumento(c, documento);
    // Already issued: the numbers are read back, nothing is written, and primeiraEmissao stays
    // false.
    if (doc.nrboleto != 0) {
        n.S = inicioDaReemissao(doc);
        reemissao(c, documento, n);
        return n;
    }
    const qint64 quantas = n.parcelas.recordCount();
    bool ganhou = false;
    try {
    // Counter, claim and marked instalments stand or fall together. Split up, a failure halfway
    // could use up numbers without a document, or leave a claimed document whose instalments carry
    // no number.
    db::emTransacao(c, [&] {
        n.bloquetes.clear();
        // The counter is read and raised by the slips' count in one statement: LAST_INSERT_ID(expr) hands
        // this connection the value it had, whatever other workstations do meanwhile.
        if (c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero = "
                                  "LAST_INSERT_ID(cobrebemproximonumero) + :n where id_conta = :id"),
                   {{QStringLiteral("n"), quantas}, {QStringLiteral("id"), conta.id_conta}}) != 1)
            throw DbError(0, QStringLiteral("A conta de cobrança não foi encontrada."));
        // Must run on the same connection as the update above, because LAST_INSERT_ID is kept per
        // connection. S is the counter before the raise: at 120 with 3 slips, S is 120 and the
        // counter is left at 123 for the next document.
        const qint64 S = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
        // The document is claimed while it has no slips: another workstation that issued it first
        // leaves nothing to update, and this one then reissues that one's numbers.
        const int afetadas = c.exec(QStringLiteral("update contdocs set nrboletobancario = :nr where documento = :d "
                                                   "and (nrboletobancario = '' or nrboletobancario = '0')"),
                                    {{QStringLiteral("nr"), QString::number(doc.nrParcelas + S)},
                                     {QStringLiteral("d"), documento}});
        if (afetadas == 0)
            throw PerdeuADisputa{}; // undoes the counter's raise
        // With S = 120 and 3 slips the component road marks 121, 122 and 123, and the other roads
        // 120, 121 and 122. The component itself is given S as ProximoNossoNumero, while the laser
        // batch asks for S + k, so this offset has to change together with the printing functions.
        const qint64 primeiro = producao == ProducaoBoleto::Componente ? S + 1 : S;
        // Besides its number and account, the instalment's tipopagamento turns to 'BL' here. The
        // condition on an empty bloquete keeps a number that is already there from being
        // overwritten.
        for (int k = 0; k < quantas; ++k) {
            const QString bloquete = banking::textoBloquete(primeiro + k);
            n.bloquetes << bloquete;
            // Each instalment by its own key: two due the same day get a number each.
            c.exec(QStringLiteral("update crmovclientes set bloquete = :b, contaboleto = :conta, bancoboleto = :banco,"
                                  " tipopagamento = 'BL' where documento = :d and nrparcela = :p and bloquete = ''"),
                   {{QStringLiteral("b"), bloquete},
                    {QStringLiteral("conta"), conta.conta},
                    {QStringLiteral("banco"), conta.codigobanco},
                    {QStringLiteral("d"), documento},
                    {QStringLiteral("p"), n.parcelas.field(k, QStringLiteral("nrparcela")).asString()}});
        }
        // Set as the last step of the body, so an exception on the way here leaves ganhou false.
        n.S = S;
        ganhou = true;
    });
    } catch (const PerdeuADisputa&) {
        // The numbers built in the undone transaction belong to nobody now. The document is read
        // again because doc was loaded before the other workstation's claim and still shows 0; the
        // fresh row gives that workstation's S, and reemissao gives its slip numbers and account.
        n.bloquetes.clear();
        n.S = inicioDaReemissao(lerDocumento(c, documento));
        reemissao(c, documento, n);
    }
    n.primeiraEmissao = ganhou;
    return n;
}

// No customer row gives a payer with every field empty, and a column the query did not bring gives
// an empty field, so the callers need no checks of their own.
SacadoBoleto sacadoDe(const DataSet& cliente)
{
    SacadoBoleto s;
    if (cliente.isEmpty())
        return s;
    auto t = [&](const char* n) {
        return cliente.hasField(QString::fromLatin1(n)) ? cliente.field(0, QString::fromLatin1(n)).asString() : QString();
    };
    s.nome = t("nome");
    s.cpf = t("cpf");
    s.cnpj = t("cnpj");
    s.endereco = t("endereco");
    s.numero = t("numero");
    s.bairro = t("bairro");
    s.cidade = t("cidade");
    s.estado = t("estado");
    s.cep = t("cep");
    s.codigo = t("codigo");
    return s;
}

// The slips are set up on the conta parameter, not on n.conta. After a reissue the two can differ,
// so the caller has to pass n.conta for the slips to come out on the account that numbered them.
void imprimirPeloComponente(banking::ComponenteCobranca& comp, const banking::ContaBancaria& conta,
                            const NumeracaoBoletos& n, const SacadoBoleto& sacado, const LinhaParametros& cf,
                            const QString& nomeCedente, const QString& cnpjCedente)
{
    // The account as the collection's own slips give it to the component (the bank, its agreement and
    // the beneficiary included), then this road's settings.
    banking::cobranca::configurarConta(comp, conta, nomeCedente, cnpjCedente);
    comp.definir(QStringLiteral("ProximoNossoNumero"), QString::number(n.S));
    comp.definir(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior"), QStringLiteral("5"));
    comp.definir(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo"),
                 QStringLiteral("C:\\vorudavara\\tolv.net\\imagens\\Bancos\\104.gif"));
    comp.definir(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras"),
                 QStringLiteral("C:\\vorudavara\\tolv.net\\imagens\\Bancos\\"));
    // Without a text in the parameters the property is not touched, instead of being overwritten
    // with an empty one.
    const QString local = cf.texto(QStringLiteral("localcobrancaboleto"));
    if (!local.isEmpty())
        comp.definir(QStringLiteral("LocalPagamento"), local);
    comp.definir(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto"), conta.cobrebemlayoutboleto);
    comp.definir(QStringLiteral("LayoutBoleto"), conta.cobrebemlayoutboleto);
    const DataSet& p = n.parcelas;
    // The payer's name comes from the instalment line, but the document number and address of the
    // payer come from sacado, so both must be of the same customer. Documents are appended to the
    // component's list, which is not emptied here.
    for (int k = 0; k < p.recordCount(); ++k) {
        banking::DocumentoCobranca d;
        d.NumeroDocumento = QString::number(p.field(k, QStringLiteral("documento")).asInteger());
        d.NomeSacado = p.field(k, QStringLiteral("nome")).asString();
        d.CPFSacado = sacado.cpf;
        d.EnderecoSacado = banking::enderecoSacado(sacado.endereco, sacado.numero);
        d.BairroSacado = sacado.bairro;
        d.CidadeSacado = sacado.cidade;
        d.EstadoSacado = sacado.estado;
        d.CepSacado = sacado.cep;
        d.DataDocumento = p.field(k, QStringLiteral("data")).asDate();
        d.DataVencimento = p.field(k, QStringLiteral("vencimento")).asDate();
        d.ValorDocumento = p.field(k, QStringLiteral("valor")).asCurrency();
        d.InstrucoesCaixa = cf.texto(QStringLiteral("instrucaocobranca"));
        // The number the instalment was marked with: the slip, the title and the return carry the same.
        d.NossoNumero = QString::number(n.bloquetes.value(k).trimmed().toLongLong());
        comp.DocumentosCobranca().push_back(d);
    }
    // Called once, after the loop, so that all the instalments are in the list when printing
    // starts.
    comp.ImprimeBoletos();
}

// Only the first line is used, for the amount and for the date. A first instalment of 200.00 due
// 20/03/2025, with 5 percent and 5 days, gives ", DESCONTO DE 10.00 ATE 15/03/2025". The leading
// comma is there because loteLaser appends the text to the instructions.
QString textoDesconto(const banking::ContaBancaria& conta, const DataSet& parcelas)
{
    if (conta.percentualdesconto <= Currency() || parcelas.isEmpty())
        return QString();
    const Currency v =
        (parcelas.field(0, QStringLiteral("valor")).asCurrency() * conta.percentualdesconto / 100).rounded(2);
    // The absolute value makes 5 and -5 mean the same, so the limit never falls after the due
    // date.
    const QDate data = parcelas.field(0, QStringLiteral("vencimento")).asDate().addDays(-qAbs(conta.diasdesconto));
    // The program's number format: '.' for the decimals and '.' between the thousands alike.
    return (QStringLiteral(", Desconto de ") + v.format(u"#,##0.00", QLatin1Char('.'), QLatin1Char('.')) +
            QStringLiteral(" ate ") + data.toString(QStringLiteral("dd/MM/yyyy")))
        .toUpper();
}

// Like the component road it prints on the conta parameter, so a reissue needs n.conta passed in.
// The batch is filled from the account before the loop asks it for numbers.
banking::LoteBoletos loteLaser(const banking::ContaBancaria& conta, const NumeracaoBoletos& n,
                               const SacadoBoleto& sacado, const QString& nomeCedente, const LinhaParametros& cf)
{
    banking::LoteBoletos l;
    const QString instrucoes = cf.texto(QStringLiteral("instrucaocobranca"));
    l.preencherDaConta(conta, nomeCedente, cf.texto(QStringLiteral("localcobrancaboleto")),
                       instrucoes + textoDesconto(conta, n.parcelas));
    const DataSet& p = n.parcelas;
    for (int k = 0; k < p.recordCount(); ++k) {
        banking::Matriz m;
        m.NomeSacado = p.field(k, QStringLiteral("nome")).asString();
        // A company's number goes first; the CPF is used when the CNPJ is blank.
        m.CNPJSacado = sacado.cnpj.trimmed().isEmpty() ? sacado.cpf : sacado.cnpj;
        m.EnderecoSacado = sacado.endereco + QStringLiteral(", ") + sacado.numero;
        m.BairroSacado = sacado.bairro;
        m.CidadeSacado = sacado.cidade;
        m.EstadoSacado = sacado.estado;
        m.CepSacado = sacado.cep;
        m.DataDocumento = p.field(k, QStringLiteral("data")).asDate();
        m.DataVencimento = p.field(k, QStringLiteral("vencimento")).asDate();
        m.ValorDocumento = p.field(k, QStringLiteral("valor")).asCurrency();
        // Counted from S and the line's position, without looking at bloquetes: with S = 120 the
        // third line asks for 122, the number its instalment was marked with at a laser first
        // issue. Reordering or filtering parcelas after the numbering would put numbers on the
        // wrong instalments.
        m.NossoNumero = l.CalculaNossoNumero(n.S + k);
        // Document and instalment together, such as "4512 - 2", tell apart the slips of one sale.
        m.DocumentoNumero = QString::number(p.field(k, QStringLiteral("documento")).asInteger()) +
                            QStringLiteral(" - ") + p.field(k, QStringLiteral("nrparcela")).asString();
        // The receipt part gets the plain instructions; the discount text went only into the
        // batch's own instructions above.
        m.TextoReciboSacado1 = instrucoes;
        l.Registros.push_back(m);
    }
    return l;
}

} // namespace printing
