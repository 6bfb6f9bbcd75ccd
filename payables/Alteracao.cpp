/*
 * Checks the corrected boxes of one payable and then rewrites its row. The check works on values
 * alone and stops at the first rule that fails, returning the text, a type letter and the box
 * concerned; the two settings it depends on are passed in by the caller. The write takes the same
 * structure but repeats none of those checks, so validation has to come first. It cuts codes and
 * names out of the combined list items and runs one update that tests the row's state itself.
 */
#include "payables/Alteracao.h"

#include "payables/Inclusao.h"
#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace payables {

std::optional<RecusaAlteracao> validarAlteracao(const DadosAlteracao& d, bool exigeDespesa, const QString& contaDebito)
{
    const QChar I = QLatin1Char('I'), C = QLatin1Char('C');
    // The order of the tests decides which message the operator gets when several boxes are wrong.
    // Text is trimmed before the test, so a box holding just blanks counts as empty.
    if (d.grupo.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Escolha o grupo!!"), I, CampoAlteracao::Grupo};
    if (d.filial.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Escolha uma filial!!"), I, CampoAlteracao::Filial};
    if (d.empresa.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Nome da empresa não pode ser vazio. Verifique!!"), I,
                               CampoAlteracao::Empresa};
    if (d.documento.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Informe o número do documento!"), I, CampoAlteracao::Documento};
    // Negative amounts are refused here together with zero.
    if (d.valor <= Currency())
        return RecusaAlteracao{QStringLiteral("Valor do documento não pode ser R$0,00. Verifique !"), C,
                               CampoAlteracao::Valor};
    // Equal dates pass: a bill dated and due on the 10th is accepted, one due on the 9th is
    // refused.
    if (d.vencimento < d.dataDocumento)
        return RecusaAlteracao{
            QStringLiteral("Data do vencimento precisa ser maior que data do documento. Verifique !"), C,
            CampoAlteracao::Vencimento};
    if (d.setor.trimmed().isEmpty() || d.subsetor.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Selecione setor e sub-setor para classificar a conta!"), C,
                               CampoAlteracao::Setor};
    // The bank account is required just for an exact capital "S"; with another value, an empty one
    // included, the box may stay blank.
    if (contaDebito == QLatin1String("S") && d.contaBancaria.trimmed().isEmpty())
        return RecusaAlteracao{QStringLiteral("Sub-setor necessita de uma conta para débito na quitação"), C,
                               CampoAlteracao::ContaBancaria};
    // Account and sub-account are needed together when the branch demands them; filling in one of
    // the two is still refused.
    if (exigeDespesa && (d.conta.trimmed().isEmpty() || d.subconta.trimmed().isEmpty()))
        return RecusaAlteracao{QStringLiteral("Configuração só permite lançamento com conta e sub-conta !"), C,
                               CampoAlteracao::Conta};
    return std::nullopt;
}

std::optional<QString> gravarAlteracao(Connection& c, qint64 codigo, const DadosAlteracao& d)
{
    // The group is stored by its id: "12 - ACME" is cut at the first hyphen to "12 " and trimmed
    // to "12". An item without a hyphen is taken whole.
    const QString grupo = d.grupo.section(QLatin1Char('-'), 0, 0).trimmed();
    // The cheque box holds digits or nothing; the column keeps a number.
    QString cheque = d.cheque.trimmed();
    // Drops whatever is not a digit, so "001-25" becomes "00125". If nothing is left, "0" is bound
    // further down.
    cheque.remove(QRegularExpression(QStringLiteral("\\D")));
    // An account item is its five-character code, a blank and its name.
    const auto nome = [](const QString& item) { return item.mid(6, 40).trimmed(); };
    // The test for an open, not cancelled row is part of the update, so a payment made at another
    // station after the list was read cannot be overwritten. Branch and account codes are cut by
    // position and must be five characters wide: "00012 ALUGUEL" gives the code "00012" and, from
    // index 6, the name "ALUGUEL". Longer texts are cut to the given lengths without a message.
    const qint64 n =
        c.exec(QStringLiteral("update contaspagar set grupo = :grupo, CodigoFilial = :filial, documento = :documento,"
                              " empresa = :empresa, valor = :valor, datadocumento = :datadoc, vencimento = :venc,"
                              " historico = :historico, setor = :setor, codigoset = :codset, subsetor = :subsetor,"
                              " codigosubset = :codsub, recebida = :recebida, conta = :conta, subconta = :subconta,"
                              " descricao = :descricao, descricaosubconta = :descsub, despesa = :despesa,"
                              " cheque = :cheque, contabancaria = :banco"
                              " where Codigo = :codigo and quitado <> 'S' and cancelado = 'N'"),
               {{QStringLiteral("grupo"), grupo.left(15)},
                {QStringLiteral("filial"), d.filial.left(5).trimmed()},
                {QStringLiteral("documento"), d.documento.trimmed().left(20)},
                {QStringLiteral("empresa"), d.empresa.trimmed().left(50)},
                {QStringLiteral("valor"), d.valor.toSql()},
                {QStringLiteral("datadoc"), d.dataDocumento},
                {QStringLiteral("venc"), d.vencimento},
                {QStringLiteral("historico"), d.historico},
                {QStringLiteral("setor"), descricaoDoItem(d.setor).left(40)},
                {QStringLiteral("codset"), codigoDoItem(d.setor)},
                {QStringLiteral("subsetor"), descricaoDoItem(d.subsetor).left(40)},
                {QStringLiteral("codsub"), codigoDoItem(d.subsetor)},
                {QStringLiteral("recebida"), d.recebida.left(1).toUpper()},
                {QStringLiteral("conta"), d.conta.left(5).trimmed()},
                {QStringLiteral("subconta"), d.subconta.left(5).trimmed()},
                {QStringLiteral("descricao"), nome(d.conta)},
                {QStringLiteral("descsub"), nome(d.subconta)},
                {QStringLiteral("despesa"), d.despesa.left(1)},
                {QStringLiteral("cheque"), cheque.isEmpty() ? QStringLiteral("0") : cheque},
                {QStringLiteral("banco"), d.contaBancaria.trimmed().left(20)},
                {QStringLiteral("codigo"), codigo}});
    // The row count cannot tell a paid row from a cancelled or deleted one, so one text names all
    // three.
    if (n == 0)
        return QStringLiteral("Documento não foi alterado: ele foi quitado, cancelado ou excluído em outra estação."
                              " Atualize a lista.");
    return std::nullopt;
}

} // namespace payables
