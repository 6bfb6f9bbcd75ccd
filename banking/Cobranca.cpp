/*
 * Takes a document's open instalments to bank collection and back: titles are created in the
 * remessa table, marked ones are written to a remittance file, and the bank's return file settles
 * them. enviarDocumento numbers and inserts the titles, the marking functions pick them per
 * workstation, and gerarRemessa reads those marks back through listar, loads the component and has
 * it write the file. On the way back lerRetorno sorts the component's occurrences into a Retorno,
 * and baixarRetorno matches, stores and settles its payments. The functions share no memory, only
 * database state: the counters in contasbanco, marcado and ip in remessa, and the rows of
 * retornoboleto. Steps that could collide between workstations run in a transaction and lock their
 * row before reading what they decide on.
 */
#include "banking/Cobranca.h"

#include "banking/Cnab400.h"
#include "banking/EmissaoBoletos.h"
#include "banking/LoteBoleto.h"
#include "banking/MovimentosRetorno.h"
#include "banking/NossoNumero.h"
#include "banking/RetornoCnab240.h"
#include "core/Helpers.h"
#include "core/Sessao.h"
#include "core/Interpolador.h"
#include "platform/db/Reivindicacao.h"
#include "platform/db/Transaction.h"

#include <QCryptographicHash>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace banking::cobranca {

// Cuts blanks and control characters from the end, then blanks and zeros from the front, but keeps
// the last character whatever it is: "000120 " gives "120", "0000" gives "0", and an empty text
// stays empty.
QString RemoveZeros(const QString& texto)
{
    QString t = texto;
    // The end is cut first so that the character the next loop spares is a visible one; otherwise
    // "00 " would come out as a single blank.
    while (!t.isEmpty() && t.back().unicode() < 33)
        t.chop(1);
    int i = 0;
    // Stopping one short of the end is what leaves "0" for a number of zeros only. On an empty
    // text the bound is -1 and the loop does not run.
    while (i < t.size() - 1 && (t[i].unicode() < 33 || t[i] == QLatin1Char('0')))
        ++i;
    return t.mid(i);
}

QString pastaRemessa() { return QStringLiteral("C:\\vorudavara\\tolv.net\\exportacao\\remessabancaria\\"); }

// Hands out the next number of the branch's collection account and moves the counter on: with 57
// stored it returns 57 and leaves 58. Throws when the branch has no collection account, before any
// counter is touched.
qint64 GetNossoNumero(Connection& c, const QString& filial)
{
    const auto conta = contaCobranca(c, filial);
    if (!conta)
        throw ErroCobranca(semContaCobranca());
    qint64 n = 0;
    // The update keeps the account row locked until the transaction ends, so another workstation
    // asking meanwhile waits and gets the following number.
    db::emTransacao(c, [&] {
        // Read and advanced by one statement: LAST_INSERT_ID(expr) hands this connection the value read.
        c.exec(QStringLiteral("update contasbanco set cobrebemproximonumero = LAST_INSERT_ID(cobrebemproximonumero) + 1"
                              " where id_conta = :id"),
               {{QStringLiteral("id"), conta->id_conta}});
        // The value is kept per connection, so this must run on the same connection and before any
        // other statement that sets it, such as an insert into an auto-increment table.
        n = c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong();
    });
    return n;
}

QString semParcelas() { return QStringLiteral("Este documento não possui parcelas no crediário!"); }

// Returns an empty text when the account's titles can be registered, otherwise the refusal, opened
// by `oQue` so that sending a document and writing a remittance each name what was not done.
QString recusaSemRegistro(const ContaBancaria& k, const QString& oQue)
{
    // Bank 104's "SR" slips print "82" and the sequence as their nosso número, while the CNAB 400
    // remittance registers a title under "14" and 15 digits: the bank could match none of them. Those
    // slips are not registered; the bank's CNAB 240 return settles them.
    if (k.codigobanco != 104 || k.cobrebemvariacaocarteira.trimmed() != QLatin1String("SR"))
        return QString();
    return oQue + QStringLiteral(": os boletos do banco 104 na carteira \"SR\" são sem registro; o número que eles"
                                 " imprimem não é o do título da remessa CNAB 400, e o banco não os encontraria.\r\n"
                                 "Eles são baixados pelo arquivo de retorno CNAB 240 do banco: \"A - Documentos"
                                 " (Cupons,Nota Fiscal)\" > \"Processar retorno boleto bancário (quitar clientes)\".");
}

// Creates one title for each instalment that still has a balance, all in one transaction, so a
// failure halfway leaves neither titles nor numbers behind. A single title already in remessa
// makes the whole document count as sent: instalments added to it later are not picked up by
// another call.
Envio enviarDocumento(Connection& c, const Sessao& s, qint64 documento)
{
    // Refused before anything is numbered or inserted.
    const auto conta = contaCobranca(c, s.filial);
    if (!conta)
        throw ErroCobranca(semContaCobranca());
    const QString recusa = recusaSemRegistro(*conta, QStringLiteral("Documento não enviado para cobrança"));
    if (!recusa.isEmpty())
        throw ErroCobranca(recusa);
    Envio e;
    db::emTransacao(c, [&] {
        // Started afresh inside the body, so a body run more than once would not add to the count
        // of an earlier run.
        e = Envio();
        // The document's row locked: two workstations sending it at once create its titles once.
        c.select(QStringLiteral("select inc from contdocs where documento = :d for update"), {{QStringLiteral("d"), documento}});
        // Counted only after the document's row is locked. A second workstation waits at that lock
        // and then finds the first one's titles here; counted before it, both could read 0 and
        // insert.
        if (c.scalar(QStringLiteral("select count(*) from remessa where documento = :d"), {{QStringLiteral("d"), documento}})
                .toLongLong() > 0) {
            e.jaEnviado = true;
            return;
        }
        // The instalments locked until the end: a slip printed meanwhile on another workstation either
        // numbers an instalment first (and the title takes that number) or waits and finds it numbered.
        const DataSet p = c.select(QStringLiteral("select m.inc, m.codigo, m.parcela, m.vencimento, m.codigofilial, m.bloquete,"
                                                  " m.contaboleto, m.bancoboleto"
                                                  " from crmovclientes m join contdocs d on d.documento = m.documento"
                                                  " where m.documento = :d and m.valoratual > 0 group by m.inc"
                                                  " order by m.vencimento, m.inc for update"),
                                   {{QStringLiteral("d"), documento}});
        // A slip another account numbered is that account's: the branch's remittance could not register
        // it. Refused, naming it, before anything is inserted.
        QStringList deOutraConta;
        // This pass only looks; numbering and inserting wait for the second loop. An instalment is
        // foreign when it has a number above 0, a recorded account, and that account is not the
        // branch's. One with a number but no account passes and is adopted further down.
        for (int i = 0; i < p.recordCount(); ++i) {
            const QString dono = p.field(i, QStringLiteral("contaboleto")).asString();
            const int bancoDono = int(p.field(i, QStringLiteral("bancoboleto")).asInteger());
            if (p.field(i, QStringLiteral("bloquete")).asString().trimmed().toLongLong() > 0 && !dono.isEmpty() &&
                !mesmaConta(bancoDono, dono, conta->codigobanco, conta->conta))
                deOutraConta << QStringLiteral("parcela %1: boleto %2 da conta %3")
                                    .arg(p.field(i, QStringLiteral("parcela")).asInteger())
                                    .arg(p.field(i, QStringLiteral("bloquete")).asString(), nomeConta(bancoDono, dono));
        }
        // The refusal lists all the foreign slips at once, so the user sees the whole extent in
        // one message instead of one slip per attempt.
        if (!deOutraConta.isEmpty())
            throw ErroCobranca(QStringLiteral("Documento não enviado para cobrança: seus boletos são de outra conta que"
                                              " a de cobrança da filial (%1).\r\n")
                                   .arg(nomeConta(conta->codigobanco, conta->conta)) +
                               deOutraConta.join(QStringLiteral("\r\n")));
        // The rows come ordered by due date, so new numbers follow the due dates: with the counter
        // at 57, three instalments without slips take 57, 58 and 59 from the earliest to the
        // latest.
        for (int i = 0; i < p.recordCount(); ++i) {
            // An instalment that has a boleto number (a slip printed for it) keeps it: the title the bank
            // receives and the slip the customer pays carry one nosso número. One without takes the
            // account's next number and keeps it for its slips.
            const qint64 inc = p.field(i, QStringLiteral("inc")).asInteger();
            qint64 nn = p.field(i, QStringLiteral("bloquete")).asString().trimmed().toLongLong();
            // An empty or non-numeric bloquete converts to 0 and so counts as not numbered.
            const bool novo = nn <= 0;
            if (novo) {
                nn = GetNossoNumero(c, s.filial);
                // The document keeps only the first number given: the condition on '' or '0' stops
                // matching after the first update, so of 57, 58 and 59 contdocs holds 57.
                c.exec(QStringLiteral("update contdocs set nrboletobancario = :n where documento = :d"
                                      " and (nrboletobancario = '' or nrboletobancario = '0')"),
                       {{QStringLiteral("n"), QString::number(nn)}, {QStringLiteral("d"), documento}});
            }
            // A slip numbered before the slips kept their account (or its bank) is this account's from now on.
            if (novo || p.field(i, QStringLiteral("contaboleto")).asString().isEmpty() ||
                p.field(i, QStringLiteral("bancoboleto")).asInteger() == 0)
                marcarBoleto(c, inc, *conta, nn);
            // The due date is copied because, with the document, it is the link back to the
            // instalment: listar joins on it, and casar and titulosDeOutraConta add the instalment
            // number. Changing crmovclientes.vencimento alone later would cut the title off from
            // its instalment.
            c.exec(QStringLiteral("insert into remessa (documento, codigocliente, parcela, nossonumero, situacao,"
                                  " datavencimento, dataprocessamento, codigofilial) values (:d, :cli, :p, :nn, 1, :v, :hoje, :f)"),
                   {{QStringLiteral("d"), documento},
                    {QStringLiteral("cli"), p.field(i, QStringLiteral("codigo")).asInteger()},
                    {QStringLiteral("p"), p.field(i, QStringLiteral("parcela")).asInteger()},
                    {QStringLiteral("nn"), QString::number(nn)},
                    {QStringLiteral("v"), p.field(i, QStringLiteral("vencimento")).asDate()},
                    {QStringLiteral("hoje"), s.data},
                    {QStringLiteral("f"), p.field(i, QStringLiteral("codigofilial")).asString()}});
            ++e.titulos;
        }
    });
    return e;
}

// Lists titles by processing, due or payment date, both ends included, or those marked by the
// workstation, in which case the dates are ignored. The joins are inner ones: a title whose
// document, instalment or customer is not found does not appear, and so does not reach the
// remittance file either.
DataSet listar(Connection& c, Filtro f, const QDate& inicio, const QDate& fim, const QString& estacao)
{
    // Each title with its whole nosso número and the account that numbered its slip (nossonumerotitulo,
    // contatitulo), filled below: two accounts number from their own counters, so one sequence may be two
    // titles' of two banks.
    QString sql = QStringLiteral(
        "SELECT c.nome, c.cpf, c.cnpj, c.endereco, c.numero, c.bairro, c.cidade, c.estado, c.cep, cr.valor,"
        " cr.contaboleto, cr.bancoboleto, cast('' as char(30)) as nossonumerotitulo, cast('' as char(40)) as contatitulo,"
        " r.*"
        " FROM remessa AS r INNER JOIN contdocs AS d ON (r.documento = d.documento)"
        " INNER JOIN crmovclientes AS cr ON (r.datavencimento = cr.vencimento) AND (d.documento = cr.documento)"
        " INNER JOIN clientes AS c ON (cr.codigo = c.codigo) ");
    // Filled to match the chosen WHERE, so that the statement gets just the parameters it names.
    Params p;
    switch (f) {
    case Filtro::Processamento:
        sql += QStringLiteral("WHERE r.dataprocessamento BETWEEN :i AND :f");
        break;
    case Filtro::Vencimento:
        sql += QStringLiteral("WHERE r.datavencimento BETWEEN :i AND :f");
        break;
    case Filtro::Pagamento:
        sql += QStringLiteral("WHERE r.datapago BETWEEN :i AND :f");
        break;
    case Filtro::Marcados:
        sql += QStringLiteral("WHERE r.marcado = 'S' AND r.ip = :ip");
        p.push_back({QStringLiteral("ip"), estacao});
        break;
    }
    // The three date filters share :i and :f; the filter by mark names neither, having only :ip.
    if (f != Filtro::Marcados) {
        p.push_back({QStringLiteral("i"), inicio});
        p.push_back({QStringLiteral("f"), fim});
    }
    // One row per title, since carregarDocumentos makes one bank document out of each row it is
    // given. Ordering by id keeps the titles in the order they were sent.
    DataSet d = c.select(sql + QStringLiteral(" GROUP BY r.id ORDER BY r.id"), p);
    // Accounts already looked up, under bank and number ("1|12345-6"), so a list of 200 slips of
    // one account asks the database once. An account that was not found is kept as an empty entry
    // and not asked for again.
    QHash<QString, std::optional<ContaBancaria>> contas;
    for (int i = 0; i < d.recordCount(); ++i) {
        const QString numero = d.field(i, QStringLiteral("contaboleto")).asString();
        const int banco = int(d.field(i, QStringLiteral("bancoboleto")).asInteger());
        const QString chave = QString::number(banco) + QLatin1Char('|') + numero;
        // A title whose slip has no recorded account gets an empty entry without a query.
        if (!contas.contains(chave))
            contas.insert(chave, numero.isEmpty() ? std::nullopt : contaPorNumero(c, banco, numero));
        const std::optional<ContaBancaria>& k = contas[chave];
        const QString sequencia = d.field(i, QStringLiteral("nossonumero")).asString();
        const QString inteiro = k ? nossoNumeroDaConta(*k, sequencia.toLongLong()) : QString();
        // When the account is unknown or yields no whole number, the bare sequence is shown
        // instead, and the next line falls back likewise to the account number as stored.
        d.setValue(i, QStringLiteral("nossonumerotitulo"), inteiro.isEmpty() ? sequencia : inteiro);
        d.setValue(i, QStringLiteral("contatitulo"), k ? nomeConta(k->codigobanco, k->conta) : numero);
    }
    return d;
}

// Works on ip alone, so it releases this workstation's marks and leaves the other workstations'
// marks as they are.
void desmarcarTodos(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("update remessa set marcado = 'N', ip = '' where ip = :ip"), {{QStringLiteral("ip"), estacao}});
}

// A mark is a claim: the condition in the update passes over a title another workstation has
// marked, so it is neither taken nor counted. Testing and marking in one statement leaves no gap
// in which two workstations could both take it.
int marcar(Connection& c, const QString& estacao, const QVector<qint64>& ids)
{
    int n = 0;
    for (qint64 id : ids)
        n += int(c.exec(QStringLiteral("update remessa set marcado = 'S', ip = :ip where id = :id"
                                       " and (marcado <> 'S' or ip = :ip)"),
                        {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}));
    return n;
}

// Flips the mark by two conditional updates instead of reading it first. A title marked here is
// released by the first; an unmarked one is missed by the first and taken by the second. False
// means neither applied, as when another workstation holds the title.
bool alternarMarca(Connection& c, const QString& estacao, qint64 id)
{
    // The early return matters: without it the second update would mark again the title just
    // released.
    if (c.exec(QStringLiteral("update remessa set marcado = 'N', ip = '' where id = :id and marcado = 'S' and ip = :ip"),
               {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}) > 0)
        return true;
    return c.exec(QStringLiteral("update remessa set marcado = 'S', ip = :ip where id = :id and marcado <> 'S'"),
                  {{QStringLiteral("ip"), estacao}, {QStringLiteral("id"), id}}) > 0;
}

// Hands the account and the branch to the component as named text properties. It touches neither
// the database nor the documents, so the caller must pass the account exactly as the file should
// show it.
void configurarConta(ComponenteCobranca& comp, const ContaBancaria& conta, const QString& nomeCedente,
                     const QString& cnpjCedente)
{
    comp.definir(QStringLiteral("CodigoAgencia"), conta.agencia);
    comp.definir(QStringLiteral("NumeroContaCorrente"), conta.conta);
    comp.definir(QStringLiteral("CodigoCedente"), conta.codigocedente);
    comp.definir(QStringLiteral("InicioNossoNumero"), conta.cobrebeminicionumero);
    comp.definir(QStringLiteral("FimNossoNumero"), conta.cobrebemfimnumero);
    comp.definir(QStringLiteral("ProximoNossoNumero"), QString::number(conta.cobrebemproximonumero));
    // Padded to three characters, "18" becoming "018", the form that carteira001 also accepts. A
    // blank wallet is not passed at all, so the property is left as the component has it.
    if (!conta.cobrebemvariacaocarteira.trimmed().isEmpty())
        comp.definir(QStringLiteral("OutroDadoConfiguracao1"), CompletaZeros(conta.cobrebemvariacaocarteira.trimmed(), 3));
    comp.definir(QStringLiteral("CaminhoImagensCodigoBarras"), QStringLiteral("C:\\vorudavara\\tolv.net\\imagens\\Bancos\\"));
    // Used as it stands, as the number of this very file: gerarRemessa raises ultremessa in its
    // copy of the account before calling here.
    comp.definir(QStringLiteral("ArquivoRemessa.Sequencia"), QString::number(conta.ultremessa));
    comp.definir(QStringLiteral("ArquivoRemessa.Diretorio"), pastaRemessa());
    comp.definir(QStringLiteral("ArquivoRemessa.Layout"), conta.layoutremessa);
    comp.definir(QStringLiteral("LayoutBoleto"), QStringLiteral("CarnetReciboTopo"));
    // Three digits, bank 1 as "001". lerRetorno reads this property back as the bank of
    // occurrences that name none.
    comp.definir(QStringLiteral("CodigoBanco"), InteiroComZeros(conta.codigobanco, 3));
    comp.definir(QStringLiteral("Convenio"), conta.convenio);
    comp.definir(QStringLiteral("NomeCedente"), nomeCedente);
    comp.definir(QStringLiteral("CNPJCedente"), cnpjCedente);
}

// Replaces the component's documents with one for each row of `t`, in the same order. The rows
// must have the columns of listar, whose joins bring the customer's data and the instalment's
// value alongside the title.
void carregarDocumentos(ComponenteCobranca& comp, const DataSet& t, const ContaBancaria& conta, const QString& instrucoes)
{
    comp.DocumentosCobranca().clear();
    for (int i = 0; i < t.recordCount(); ++i) {
        auto txt = [&](const char* n) { return t.field(i, QString::fromLatin1(n)).asString(); };
        DocumentoCobranca d;
        d.NumeroDocumento = txt("documento");
        d.NomeSacado = txt("nome");
        // A CNPJ text under 12 characters is taken as not filled in and the CPF is used. The raw
        // text is measured, so punctuation counts towards the length.
        if (txt("cnpj").size() < 12)
            d.CPFSacado = txt("cpf");
        else
            d.CNPJSacado = txt("cnpj");
        d.EnderecoSacado = enderecoSacado(txt("endereco"), txt("numero"));
        d.BairroSacado = txt("bairro");
        d.CidadeSacado = txt("cidade");
        d.EstadoSacado = txt("estado");
        d.CepSacado = txt("cep");
        d.DataVencimento = t.field(i, QStringLiteral("datavencimento")).asDate();
        d.DataProcessamento = d.DataDocumento = t.field(i, QStringLiteral("dataprocessamento")).asDate();
        // Zero or a negative number of days means no protest instruction: the field is then left
        // at its default.
        if (conta.diasparaprotesto > 0)
            d.DiasProtesto = conta.diasparaprotesto;
        d.PercentualMultaAtraso = conta.percentualmulta;
        d.Demonstrativo = 0;
        d.InstrucoesCaixa = instrucoes;
        d.ValorDocumento = t.field(i, QStringLiteral("valor")).asCurrency();
        // Interest per day and fine are amounts worked out from the document's value, each rounded
        // to cents on its own: at a fine of 2 percent, 150.00 gives 3.00.
        d.ValorJurosDiaAtraso = d.ValorDocumento.percent(conta.percentualjuros).rounded(2);
        d.ValorMultaAtraso = d.ValorDocumento.percent(conta.percentualmulta).rounded(2);
        d.NossoNumero = txt("nossonumero");
        // A number that fills the mask plus one more character already brings its check digit.
        // With a mask of 10, "57" is shorter than 11 and the digit is calculated, while an
        // 11-character number is left alone. enviarDocumento stores the bare sequence.
        d.CalculaDacNossoNumero = d.NossoNumero.size() < comp.MascaraNossoNumero() + 1;
        comp.DocumentosCobranca().push_back(d);
    }
}

// Gathers what a remittance needs from the branch: its collection account, name, CNPJ and slip
// instructions. Only a missing account throws; a missing filiais row leaves the name and CNPJ
// empty, which faltaParaRemessa then reports.
DadosFilial dadosFilial(Connection& c, const QString& filial)
{
    const auto conta = contaCobranca(c, filial);
    if (!conta)
        throw ErroCobranca(semContaCobranca());
    DadosFilial d;
    d.conta = *conta;
    const DataSet f = c.select(QStringLiteral("select descricao, empresa, cnpj from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), filial}});
    if (!f.isEmpty()) {
        d.empresa = f.field(0, QStringLiteral("empresa")).asString().trimmed();
        d.nome = nomeCedente(f);
        d.cnpj = f.field(0, QStringLiteral("cnpj")).asString();
    }
    d.instrucoes = c.scalar(QStringLiteral("select instrucaocobranca from configfinanc where codigofilial = :f"),
                            {{QStringLiteral("f"), filial}})
                       .toString();
    return d;
}

// Returns an empty text when the data suffices, otherwise one message with every missing item and
// the screen where it is filled in. It only reads `d`. Banks other than 1 and 104 get just the
// general checks on name, CNPJ and agency.
QString faltaParaRemessa(const DadosFilial& d)
{
    const QString filiais = QStringLiteral("(Filiais, página \"Dados da empresa\")");
    const QString contas = QStringLiteral("(Contas Bancárias, \"Alterar\")");
    // Lengths are judged on digits alone, so punctuation cannot pass for content: "1234-5" counts
    // as five.
    auto digitos = [](const QString& t) {
        QString r;
        for (QChar ch : t)
            if (ch.isDigit())
                r += ch;
        return r;
    };
    QStringList falta;
    if (d.nome.isEmpty())
        falta << QStringLiteral("\"Nome da Empresa:\" da filial ") + filiais;
    // Eleven is the length of a CPF, so a branch registered under a person's number passes as well
    // as one with the 14 digits of a CNPJ.
    if (digitos(d.cnpj).size() < 11)
        falta << QStringLiteral("\"CNPJ:\" da filial ") + filiais;
    const ContaBancaria& k = d.conta;
    // Taken without the check digit, so that a digit after the hyphen is not mistaken for the
    // agency itself.
    const QString agencia = TextoAntesDe(k.agencia, QLatin1Char('-')).trimmed();
    if (digitos(agencia).isEmpty())
        falta << QStringLiteral("\"Agência:\" da conta ") + contas;
    if (k.codigobanco == 1) {
        // Both "1234" and "1234-" are refused; "1234-5" passes, as the part after the first hyphen
        // is not blank. The account number is held to the same rule below.
        if (!k.agencia.contains(QLatin1Char('-')) || k.agencia.section(QLatin1Char('-'), 1).trimmed().isEmpty())
            falta << QStringLiteral("dígito verificador da \"Agência:\" (por exemplo 1234-5) ") + contas;
        if (!k.conta.contains(QLatin1Char('-')) || k.conta.section(QLatin1Char('-'), 1).trimmed().isEmpty())
            falta << QStringLiteral("dígito verificador da \"Conta:\" (por exemplo 12345-6) ") + contas;
        // The nosso número of bank 001 fills positions 64-80 of the detail, 17 places: the
        // agreement's 7 digits and the sequence's 10. An agreement of another length would not fit
        // that division.
        if (digitos(k.convenio).size() != 7)
            falta << QStringLiteral("\"Convênio:\" de 7 dígitos ") + contas;
        if (carteira001(k.cobrebemvariacaocarteira).size() != 2)
            falta << QStringLiteral("\"Carteira/variação:\" com a carteira do boleto, de 2 dígitos (17 ou 18) ") + contas;
    } else if (k.codigobanco == 104) {
        // The form must give the company code's 16 digits: "1234.870.00001234-5" has 4 + 3 + 8 +
        // 1. codigoEmpresa104 returns empty for anything else.
        if (codigoEmpresa104(k.codigocedente).isEmpty())
            falta << QStringLiteral("\"Cedente:\" na forma do boleto, agência, operação e código (1234.870.00001234-5) ") +
                         contas;
        // In gerarRemessa the "SR" wallet has been refused before this point, so what ends up here
        // is a blank or some other wallet.
        if (k.cobrebemvariacaocarteira.trimmed() != QLatin1String("CR"))
            falta << QStringLiteral("\"Carteira/variação:\" CR, a carteira registrada ") + contas;
    }
    if (falta.isEmpty())
        return QString();
    return QStringLiteral("Arquivo de remessa não gerado. Preencha:\r\n") + falta.join(QStringLiteral("\r\n"));
}

namespace {

// The workstation's marked titles whose slip another account numbered: the branch's remittance would
// register them under a number the bank does not know them by.
QString titulosDeOutraConta(Connection& c, const QString& estacao, const ContaBancaria& conta)
{
    // A slip with no recorded account is not foreign, nor is one with the same account number and
    // bank 0, a bank never recorded. With the branch on account 12345-6 of bank 1, a slip of
    // 12345-6 under bank 104 is listed, since account numbers alone do not tell two banks apart.
    const DataSet d = c.select(QStringLiteral("select r.documento, r.parcela, m.bloquete, m.contaboleto, m.bancoboleto"
                                              " from remessa r join crmovclientes m on m.documento = r.documento"
                                              " and m.parcela = r.parcela and m.vencimento = r.datavencimento"
                                              " where r.marcado = 'S' and r.ip = :ip and m.contaboleto <> ''"
                                              " and (m.contaboleto <> :conta or m.bancoboleto not in (:banco, 0))"
                                              " group by r.id order by r.id"),
                               {{QStringLiteral("ip"), estacao},
                                {QStringLiteral("conta"), conta.conta},
                                {QStringLiteral("banco"), conta.codigobanco}});
    if (d.isEmpty())
        return QString();
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << QStringLiteral("documento %1, parcela %2: boleto %3 da conta %4")
                 .arg(d.field(i, QStringLiteral("documento")).asString(), d.field(i, QStringLiteral("parcela")).asString(),
                      d.field(i, QStringLiteral("bloquete")).asString(),
                      nomeConta(int(d.field(i, QStringLiteral("bancoboleto")).asInteger()),
                                d.field(i, QStringLiteral("contaboleto")).asString()));
    return QStringLiteral("Arquivo de remessa não gerado: títulos com boletos de outra conta que a de cobrança da filial"
                          " (%1). Desmarque-os.\r\n")
               .arg(nomeConta(conta.codigobanco, conta.conta)) +
           l.join(QStringLiteral("\r\n"));
}

} // namespace

// Writes the workstation's marked titles to a new remittance file and returns its number, title
// count and path. Number, stamp on the titles and file stand or fall together: the first two are
// in the transaction, the file is removed when it fails. The marks are left set.
Remessa gerarRemessa(Connection& c, const Sessao& s, ComponenteCobranca& comp)
{
    {
        // Checked before the transaction: a remittance refused takes no number.
        const DadosFilial d = dadosFilial(c, s.filial);
        // Asked before faltaParaRemessa, which would answer an "SR" account with a request to fill
        // in "CR" instead of explaining that its slips are not registered.
        const QString recusa = recusaSemRegistro(d.conta, QStringLiteral("Arquivo de remessa não gerado"));
        if (!recusa.isEmpty())
            throw ErroCobranca(recusa);
        const QString falta = faltaParaRemessa(d);
        if (!falta.isEmpty())
            throw ErroCobranca(falta);
        const QString outra = titulosDeOutraConta(c, s.estacao, d.conta);
        if (!outra.isEmpty())
            throw ErroCobranca(outra);
    }
    Remessa r;
    // Declared outside the transaction so that the catch block can see it. It stays empty until
    // the component has returned the path of a file, and an empty path means there is nothing to
    // remove.
    QString escrito;
    try {
        db::emTransacao(c, [&] {
            r = Remessa();
            escrito.clear();
            DadosFilial d = dadosFilial(c, s.filial);
            // The account row locked until the end: two remittances of one account never share a number.
            const DataSet conta = c.select(QStringLiteral("select ultremessa from contasbanco where id_conta = :id for update"),
                                           {{QStringLiteral("id"), d.conta.id_conta}});
            // Taken from the locked row, not from the copy dadosFilial read without a lock: with
            // 41 stored this file is 42, and a workstation that waited at the lock reads 42 and
            // writes 43.
            d.conta.ultremessa = int(conta.field(0, QStringLiteral("ultremessa")).asInteger()) + 1;
            c.exec(QStringLiteral("update contasbanco set ultremessa = :n where id_conta = :id"),
                   {{QStringLiteral("n"), d.conta.ultremessa}, {QStringLiteral("id"), d.conta.id_conta}});
            // Both dates are left empty because the filter by mark does not use them.
            const DataSet titulos = listar(c, Filtro::Marcados, {}, {}, s.estacao);
            configurarConta(comp, d.conta, d.nome, d.cnpj);
            carregarDocumentos(comp, titulos, d.conta, d.instrucoes);
            r.numero = d.conta.ultremessa;
            // Stamps the titles under the same condition listar selected them by, the mark and the
            // workstation. If writing the file then fails, the rollback takes the stamp off again.
            r.titulos = int(c.exec(QStringLiteral("update remessa set remessa = :n, dataremessa = :hoje"
                                                  " where marcado = 'S' and ip = :ip"),
                                   {{QStringLiteral("n"), r.numero}, {QStringLiteral("hoje"), s.data}, {QStringLiteral("ip"), s.estacao}}));
            // Needs the account and the documents loaded above, and comes last so that little can
            // still fail once the file exists. For bank 001 and number 42 the file is
            // REM001_000042.txt.
            escrito = comp.GravaArquivoRemessa();
            r.arquivo = escrito;
        });
    } catch (...) {
        // The transaction was rolled back: a file written before the failure is taken away with it.
        if (!escrito.isEmpty())
            QFile::remove(escrito);
        throw;
    }
    return r;
}

QString mensagemRemessa(const Remessa& r)
{
    // The message names the file and its folder apart, since the question put to the user is about
    // opening the folder.
    const QFileInfo f(r.arquivo);
    return QStringLiteral("Arquivo de remessa %1 gerado em: \"%2\"\n\rDeseja abrir a pasta?")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath() + QLatin1Char('/')));
}

// Sorts the occurrences the component has already loaded into payments and the rest, adding up
// fees, discounts, interest and amounts for the payments only. Nothing is settled here: the
// customer's name is looked up for showing, and the binding match is made by casar inside
// baixarRetorno's transaction.
Retorno lerRetorno(Connection& c, const ComponenteCobranca& comp)
{
    Retorno r;
    // The file is known by its bytes' digest: the same file read again is the same, a new file of the
    // bank (another date or sequence) another one, whatever payments it repeats. A component that gives
    // no digest is known by its occurrences.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    // The bank goes in first, so that equal occurrences from two banks do not make one identity.
    digest.addData(comp.propriedade(QStringLiteral("CodigoBanco")).toUtf8());
    // The cast is there because the list is reached through a non-const method; the loop only
    // reads it.
    for (const OcorrenciaCobranca& o : const_cast<ComponenteCobranca&>(comp).OcorrenciasCobranca()) {
        // Taken before the payments are told apart, so occurrences without payment also shape the
        // identity. The separators keep neighbouring fields from running together: "1" and "23"
        // differ from "12" and "3".
        digest.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8\n")
                           .arg(o.CodigoOcorrencia, o.NossoNumero, o.DataOcorrencia.toString(Qt::ISODate),
                                o.DataCredito.toString(Qt::ISODate), o.ValorPago.toString(2), o.ValorJurosPago.toString(2),
                                o.ValorDesconto.toString(2), o.ValorTaxaCobranca.toString(2))
                           .toUtf8());
        // The last character is the check digit and is dropped, then the zeros in front:
        // "00000000571" becomes "0000000057" and then "57". This short form is for messages and
        // the stored row; matching uses the number with its zeros.
        const QString numero = RemoveZeros(o.NossoNumero.left(o.NossoNumero.size() - 1));
        if (!o.Pagamento) {
            // Listed with its occurrence, and what it paid when it is a payment of nothing.
            const QString banco = o.Banco.isEmpty() ? comp.propriedade(QStringLiteral("CodigoBanco")) : o.Banco;
            const MovimentoRetorno m = ocorrencia400(banco, o.CodigoOcorrencia);
            r.semPagamento << QStringLiteral("Nosso número %1: %2").arg(numero, textoMovimento(m)) +
                                  (m.pagamento ? QStringLiteral(", pago %1").arg(o.ValorPago.toString(2)) : QString());
            continue;
        }
        // DataTomada is filled when the payment's date had to come from another field, and the
        // user is told which. With no valid date at all the payment is still kept, and
        // baixarRetorno stores its date as null.
        if (!o.DataTomada.isEmpty())
            r.datas << (o.DataOcorrencia.isValid()
                            ? QStringLiteral("Nosso número %1: usada a data %2, %3")
                                  .arg(numero, o.DataTomada, o.DataOcorrencia.toString(QStringLiteral("dd/MM/yyyy")))
                            : QStringLiteral("Nosso número %1: o arquivo não traz data do crédito nem do arquivo: ficou sem data")
                                  .arg(numero));
        LinhaRetorno l;
        l.o = o;
        l.banco = o.Banco.isEmpty() ? comp.propriedade(QStringLiteral("CodigoBanco")) : o.Banco;
        // Keeps the leading zeros, unlike nossoNumero below, because casarBoleto is given the
        // whole number as the slip carries it.
        l.numero = o.NossoNumero.left(o.NossoNumero.size() - 1);
        l.nossoNumero = numero;
        l.nome = casarBoleto(c, l.banco, l.numero).nome;
        r.tarifas += o.ValorTaxaCobranca;
        r.descontos += o.ValorDesconto;
        r.juros += o.ValorJurosPago;
        r.pago += o.ValorPago;
        r.pagos.push_back(l);
    }
    const QString resumo = comp.propriedade(QStringLiteral("ArquivoRetorno.Resumo"));
    // The component's own digest wins; the one built here, 40 hexadecimal characters, is the
    // fallback. A file without payments gets no identity, and baixarRetorno returns before it
    // would need one.
    if (!r.pagos.isEmpty())
        r.arquivo = resumo.isEmpty() ? QString::fromLatin1(digest.result().toHex()) : resumo;
    return r;
}

namespace {

// One paid occurrence: its instalment and its title found, or why not.
struct Casamento {
    // crmovclientes.inc of the instalment. It stays 0 unless the match is complete, and the
    // payment's row is then stored with 0.
    qint64 sequenciainc = 0;
    int codigo = 0;
    QString nome;
    Currency valor;
    // Set as soon as an instalment is found, even if the payment is refused afterwards; the other
    // fields are filled only for a full match.
    QDate vencimento;
    QString conta;
    qint64 titulo = 0; // remessa.id
    QString porque;    // empty: matched
};

// Goes from slip number to instalment to title, and each refusal returns with its reason in
// `porque`. It must run inside the caller's transaction, as the title is locked for update, and it
// writes in one case: a title whose instalment was already paid is settled right here.
Casamento casar(Connection& c, const Sessao& s, const LinhaRetorno& l)
{
    Casamento k;
    // The instalment whose slip carries the whole number, numbered by an account of the file's bank: the
    // open one, or the one paid already (its title is told as settled, or settled now).
    const CasamentoBoleto m = casarBoleto(c, l.banco, l.numero, true);
    std::optional<ParcelaDoBoleto> p = m.parcela;
    // A paid instalment is used only when no open one carries the number and exactly one paid one
    // does. With several candidates none is picked, and the reason given by casarBoleto is
    // reported.
    if (!p && m.abertas == 0 && m.pagas.size() == 1)
        p = m.pagas.front();
    if (!p) {
        k.porque = m.porque;
        return k;
    }
    k.vencimento = p->vencimento;
    // Locked until the transaction ends, so the databaixa tested below cannot be changed by
    // another workstation between the test and the settlement.
    const DataSet t = c.select(QStringLiteral("select id, databaixa from remessa where documento = :d and parcela = :p"
                                              " and datavencimento = :v order by id limit 1 for update"),
                               {{QStringLiteral("d"), p->documento},
                                {QStringLiteral("p"), p->parcela},
                                {QStringLiteral("v"), p->vencimento}});
    const QString titulo = QStringLiteral("documento %1, parcela %2").arg(p->documento).arg(p->parcela);
    if (t.isEmpty()) {
        k.porque = QStringLiteral("nenhum título enviado à cobrança tem este número (%1)").arg(titulo);
        return k;
    }
    // A title is settled once what the bank paid covers its instalment: until then it stays open, and
    // the payment of the rest settles it.
    if (!t.field(0, QStringLiteral("databaixa")).isNull()) {
        k.porque = QStringLiteral("o título (%1) já foi baixado em %2")
                       .arg(titulo, t.field(0, QStringLiteral("databaixa")).asDate().toString(QStringLiteral("dd/MM/yyyy")));
        return k;
    }
    const qint64 id = t.field(0, QStringLiteral("id")).asInteger();
    if (!m.parcela) {
        // Paid otherwise (at the till): the title is settled, nothing is posted.
        anotarPagamentoTitulo(c, s, id, l.o, true);
        // `titulo` is still 0 here, so baixarRetorno does not put this row on its list and the
        // payment is not added to the title a second time.
        k.porque = QStringLiteral("a parcela do título (%1) já estava paga: título baixado, parcela não").arg(titulo);
        return k;
    }
    // Any text returned is a reason to refuse. The question comes before the fields are filled, so
    // a repeated payment is stored without an instalment and its title is left as it was.
    const QString repetido = retorno240::pagamentoRepetido(c, p->inc, l.o.ValorPago, l.o.DataOcorrencia, 0);
    if (!repetido.isEmpty()) {
        k.porque = repetido;
        return k;
    }
    k.sequenciainc = p->inc;
    k.codigo = p->codigo;
    k.nome = p->nome;
    k.valor = p->valor;
    k.conta = p->conta;
    k.titulo = id;
    return k;
}

} // namespace

// Adds to what the title already has: payments of 60.00 and then 40.00 leave valorpago at 100.00,
// with datapago from the later call. It does not recognise a repeated call, so it must run once
// per payment. With `quitado` false, baixado and databaixa keep their values; an invalid date is
// written as null.
void anotarPagamentoTitulo(Connection& c, const Sessao& s, qint64 titulo, const OcorrenciaCobranca& o, bool quitado)
{
    // What the bank paid adds up on the title; it is settled (baixado 1, databaixa) when its instalment is.
    c.exec(QStringLiteral("UPDATE remessa SET datapago = :dp, jurosrecebidos = jurosrecebidos + :j,"
                          " descontoconcedido = descontoconcedido + :d, valorpago = valorpago + :v,"
                          " baixado = IF(:q, 1, baixado), databaixa = IF(:q, :hoje, databaixa) WHERE id = :id"),
           {{QStringLiteral("dp"), o.DataOcorrencia.isValid() ? QVariant(o.DataOcorrencia) : QVariant()},
            {QStringLiteral("hoje"), s.data},
            {QStringLiteral("j"), QVariant::fromValue(o.ValorJurosPago)},
            {QStringLiteral("d"), QVariant::fromValue(o.ValorDesconto)},
            {QStringLiteral("v"), QVariant::fromValue(o.ValorPago)},
            {QStringLiteral("q"), quitado ? 1 : 0},
            {QStringLiteral("id"), titulo}});
}

// Settles a return file in one transaction: claim the bank's returns, check that the file is new,
// match and store each payment, let BaixarRetornoBoleto post them, then carry the result over to
// the titles. The order is fixed, since the procedure works on the stored rows and the titles
// depend on the balances it leaves.
BaixaRetorno baixarRetorno(Connection& c, const Sessao& s, const Retorno& r)
{
    BaixaRetorno b;
    // The claim below takes the bank from the first payment, so the list must not be empty.
    if (r.pagos.isEmpty())
        return b;
    db::emTransacao(c, [&] {
        // One workstation at a time processes a bank's returns (CNAB 240 or 400): the second finds this
        // file processed, or the payments it shares with it taken.
        retorno240::reivindicarRetornos(c, r.pagos.front().banco);
        b = BaixaRetorno();
        // Every payment is stored under this identity, matched or not, so a file of which nothing
        // could be matched also counts as processed the next time.
        if (c.scalar(QStringLiteral("select count(*) from retornoboleto where arquivo = :a"),
                     {{QStringLiteral("a"), r.arquivo}})
                .toLongLong() > 0) {
            b.jaProcessado = true;
            return;
        }
        // Numbers already met in this file, under bank and number. A second payment of the same
        // number is stored and reported but not matched.
        QSet<QString> vistos;
        // `linha` is the payment's row in retornoboleto and `titulo` the id in remessa. `o` points
        // into r.pagos, which is const and outlives the transaction, so the pointer stays good.
        struct Titulo {
            qint64 linha, titulo;
            const OcorrenciaCobranca* o;
        };
        QVector<Titulo> titulos;
        // Each payment becomes one row of retornoboleto, with zeros and empty texts where the
        // match gave nothing. The credited value is the payment less the bank's fee: 100.00 with a
        // fee of 2.50 is stored as 97.50.
        for (const LinhaRetorno& l : r.pagos) {
            Casamento k;
            const QString chave = l.banco + QLatin1Char('|') + l.numero;
            if (vistos.contains(chave))
                k.porque = QStringLiteral("pagamento repetido no arquivo (o título foi baixado pelo primeiro)");
            else
                k = casar(c, s, l);
            vistos.insert(chave);
            if (!k.porque.isEmpty())
                b.naoCasados << QStringLiteral("Nosso número %1: %2").arg(l.nossoNumero, k.porque);
            // Every payment of the file is kept (the file known by it); a matched one waits for the
            // settlement below, which takes only this file's rows.
            c.exec(QStringLiteral("insert into retornoboleto (idarquivo, banco, arquivo, codigofilial, ip, documento,"
                                  " vencimento, valor, juros, descontos, tarifa, valorpago, valorcreditado, data,"
                                  " codigocliente, nome, valororiginal, sequenciainc, conta) values (0, :banco, :arq, :f,"
                                  " :ip, :nn, :venc, :valor, :j, :d, :t, :p, :cr, :data, :cli, :nome, :valor, :inc, :conta)"),
                   {{QStringLiteral("banco"), l.banco},
                    {QStringLiteral("arq"), r.arquivo},
                    {QStringLiteral("f"), s.filial},
                    {QStringLiteral("ip"), s.estacao},
                    {QStringLiteral("nn"), l.nossoNumero},
                    {QStringLiteral("venc"), k.vencimento.isValid() ? QVariant(k.vencimento) : QVariant()},
                    {QStringLiteral("valor"), QVariant::fromValue(k.valor)},
                    {QStringLiteral("j"), QVariant::fromValue(l.o.ValorJurosPago)},
                    {QStringLiteral("d"), QVariant::fromValue(l.o.ValorDesconto)},
                    {QStringLiteral("t"), QVariant::fromValue(l.o.ValorTaxaCobranca)},
                    {QStringLiteral("p"), QVariant::fromValue(l.o.ValorPago)},
                    {QStringLiteral("cr"), QVariant::fromValue(l.o.ValorPago - l.o.ValorTaxaCobranca)},
                    {QStringLiteral("data"), l.o.DataOcorrencia.isValid() ? QVariant(l.o.DataOcorrencia) : QVariant()},
                    {QStringLiteral("cli"), k.codigo},
                    {QStringLiteral("nome"), k.nome.left(50)},
                    {QStringLiteral("inc"), k.sequenciainc},
                    {QStringLiteral("conta"), k.conta}});
            // The row's id has to be read straight after its insert: the next statement that
            // generates an id on this connection would replace it.
            if (k.titulo > 0)
                titulos.push_back({c.scalar(QStringLiteral("select LAST_INSERT_ID()")).toLongLong(), k.titulo, &l.o});
        }
        // Identifies this run: the procedure receives it, and the lists of partial and unapplied
        // payments are asked for by the same key afterwards.
        const QString chave = interpolador::novo(c);
        // Called once, after all the rows are in, and told the file's identity. The first result
        // set brings the counts of instalments and titles.
        const auto res = c.call(QStringLiteral("call BaixarRetornoBoleto(:f, :ip, :op, :k, :arq)"),
                                {{QStringLiteral("f"), s.filial},
                                 {QStringLiteral("ip"), s.estacao},
                                 {QStringLiteral("op"), s.operador},
                                 {QStringLiteral("k"), chave},
                                 {QStringLiteral("arq"), r.arquivo}});
        b.parcelas = int(res.front().field(0, QStringLiteral("parcelas")).asInteger());
        b.titulos = int(res.front().field(0, QStringLiteral("titulos")).asInteger());
        // Each title takes what its payment applied; it is settled when its instalment is paid in full.
        for (const Titulo& t : titulos) {
            // Read again after the procedure, for only now does the row show whether the payment
            // was posted and the instalment what is left to pay. The left join keeps the row even
            // when the instalment no longer exists.
            const DataSet d = c.select(QStringLiteral("select r.documentobaixa, m.valoratual from retornoboleto r"
                                                      " left join crmovclientes m on m.inc = r.sequenciainc"
                                                      " where r.inc = :i"),
                                       {{QStringLiteral("i"), t.linha}});
            // No settlement document means the payment was not applied, so the title takes nothing
            // from it and stays open.
            if (d.isEmpty() || d.field(0, QStringLiteral("documentobaixa")).asInteger() <= 0)
                continue;
            // Settled when nothing is left: an instalment of 100.00 paid with 60.00 has 40.00 to
            // go and its title stays open, while a balance of zero or less closes it. An
            // instalment that is gone counts as paid.
            anotarPagamentoTitulo(c, s, t.titulo, *t.o,
                                  d.field(0, QStringLiteral("valoratual")).isNull() ||
                                      d.field(0, QStringLiteral("valoratual")).asCurrency() <= Currency());
        }
        b.parciais = retorno240::pagasEmParte(c, chave);
        b.naoAplicados = retorno240::naoAplicados(c, chave);
    });
    // Copied after the transaction because its body resets `b`. As a file already processed only
    // returns from that body, these two lists are filled in that case too.
    b.semPagamento = r.semPagamento;
    b.datas = r.datas;
    return b;
}

// A file already processed gets that single sentence and none of the lists. Otherwise the counts
// come first, and each list follows with its size only when it has entries.
QString mensagemBaixaRetorno(const BaixaRetorno& b)
{
    if (b.jaProcessado)
        return QStringLiteral("Arquivo de retorno já processado!");
    QString m = QStringLiteral("Baixa processada! ") + retorno240::contagemBaixa(b.titulos, b.parcelas, true) +
                QLatin1Char('.');
    if (!b.parciais.isEmpty())
        m += QStringLiteral("\r\nPagas em parte (%1):\r\n").arg(b.parciais.size()) + b.parciais.join(QStringLiteral("\r\n"));
    if (!b.naoAplicados.isEmpty())
        m += QStringLiteral("\r\nSem nada a lançar (%1):\r\n").arg(b.naoAplicados.size()) +
             b.naoAplicados.join(QStringLiteral("\r\n"));
    if (!b.naoCasados.isEmpty())
        m += QStringLiteral("\r\nNão baixados (%1):\r\n").arg(b.naoCasados.size()) + b.naoCasados.join(QStringLiteral("\r\n"));
    return m + retorno240::avisosRetorno(b.semPagamento, b.datas);
}

} // namespace banking::cobranca
