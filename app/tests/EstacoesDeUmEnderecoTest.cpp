// Two workstations of one address (a second program folder on the same machine): while the first works,
// the second's login is refused, since its key, the address, is the first's; given its own key (id.txt in
// its folder) it logs in, and the two sell at the same moment, each sale whole under its own document,
// operator and payments, nothing of one in the other.

#include "core/Estacao.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/testkit/Concorrencia.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"
#include "pos/GravacaoVenda.h"
#include "session/T_frmLogin.h"
#include "session/tests/Apoio.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testkit;

namespace {

class EstacoesDeUmEnderecoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararSessao();
        Connection& c = testkit::db();
        testkit::clearTables({"vendas", "caixas", "venda", "caixa", "contdocs", "vendascupom", "processo", "produtos"});
        c.exec("insert into senhas (operador, senha, grupo, filialacesso) values ('BIA', :s, 'Todos', 'Todas')",
               {{"s", acesso::hashSenha("4321")}});
        c.exec("insert into produtos (codigo, codigofilial, descricao, quantidade, qtdprateleiras, custo) values "
               "('A1', '00001', 'CAMISA', 100, 100, 20), ('B2', '00001', 'BERMUDA', 100, 100, 15)");
        T_frmLogin::aplicacaoEncerrada = false;
        T_frmLogin::encerrarAplicacao = [] {};
    }
    void TearDown() override
    {
        T_frmLogin::abrirMain = nullptr;
        paths::setHomeForTests(QString());
    }
    // A login typed as a person types it, in the folder the program runs from.
    static void entrar(const QString& operador, const QString& senha)
    {
        T_frmLogin login;
        mostrar(login);
        escolherComMouse(login.cboFilial, QStringLiteral("00001"));
        digitarEnter(operador);
        digitarEnter(senha);
        tecla(Qt::Key_Return);
    }
    // A sale rung up at the workstation of the key: its items and its cash line, then the recording.
    static std::function<void(Connection&)> venda(const QString& chave, const QString& operador, int quantidadeA1,
                                                  int* documento)
    {
        return [=](Connection& c) {
            const Currency total = Currency::fromString(u"60.10") * quantidadeA1 + Currency::fromString(u"49.40");
            c.exec("insert into vendas (id, nrcontrole, codigofilial, codigo, produto, quantidade, preco, total, "
                   "embalagem, cancelado, operador) values (:k, 1, '00001', 'A1', 'CAMISA', :q, 60.10, :t1, 1, 'N', "
                   ":o), (:k, 2, '00001', 'B2', 'BERMUDA', 1, 49.40, 49.40, 1, 'N', :o)",
                   {{"k", chave},
                    {"q", quantidadeA1},
                    {"t1", QVariant::fromValue(Currency::fromString(u"60.10") * quantidadeA1)},
                    {"o", operador}});
            c.exec("insert into caixas (EnderecoIP, tipopagamento, valor, data, dataexe, operador) values "
                   "(:k, 'DH', :v, current_date, current_date, :o)",
                   {{"k", chave}, {"v", QVariant::fromValue(total)}, {"o", operador}});
            pos::CabecalhoVenda cab;
            cab.totalBruto = total;
            cab.total = total;
            cab.vendedor = QStringLiteral("000");
            *documento = pos::gravarVenda(c, cab, chave, QStringLiteral("00001"), operador, QStringLiteral("0"));
        };
    }
};

TEST_F(EstacoesDeUmEnderecoTest, TheSecondFolderIsRefusedUntilItHasItsOwnKeyThenBothSellAtOnce)
{
    QTemporaryDir primeira, segunda;
    paths::setHomeForTests(primeira.path());
    Responder r;
    QString chaveA, chaveB;
    QStringList avisoDaSegunda;
    int docA = 0, docB = 0, sessoes = 0;
    std::vector<DesfechoEstacao> desfechos;
    T_frmLogin::abrirMain = [&](T_frmLogin&) {
        if (++sessoes == 1) {
            // ANA works at the first folder; the second folder of the machine starts, as BIA.
            chaveA = glb_ip;
            paths::setHomeForTests(segunda.path());
            entrar(QStringLiteral("BIA"), QStringLiteral("4321"));
            avisoDaSegunda = r.texts();
            r.clear();
            // Given its own key (id.txt in its folder), started again.
            textfiles::writeLines(paths::resolve(QStringLiteral("id.txt")), {});
            entrar(QStringLiteral("BIA"), QStringLiteral("4321"));
            return;
        }
        // Both at work: each sells at the same moment.
        chaveB = glb_ip;
        desfechos = aoMesmoTempo({venda(chaveA, QStringLiteral("ANA"), 2, &docA),
                                  venda(chaveB, QStringLiteral("BIA"), 1, &docB)});
    };
    entrar(QStringLiteral("ANA"), QStringLiteral("1234"));

    ASSERT_EQ(sessoes, 2);
    ASSERT_EQ(avisoDaSegunda.size(), 1);
    EXPECT_TRUE(avisoDaSegunda.at(0).startsWith(
        QStringLiteral("Esta estação não pode entrar no sistema: a chave de estação \"%1\"").arg(chaveA)))
        << avisoDaSegunda.at(0).toStdString();
    EXPECT_TRUE(avisoDaSegunda.at(0).contains(segunda.path()));
    EXPECT_EQ(chaveA, enderecoEstacao());
    EXPECT_NE(chaveB, chaveA);
    for (const auto& d : desfechos)
        EXPECT_TRUE(d.ok) << descrever(desfechos).toStdString();
    ASSERT_GT(docA, 0);
    ASSERT_GT(docB, 0);
    EXPECT_NE(docA, docB);
    // Each document whole: its own items, total, operator and cash line; no work row left at either.
    EXPECT_EQ(testkit::linhas(testkit::db(), "select documento, operador, total from contdocs order by operador",
                              {}),
              (QStringList{QStringLiteral("%1 ANA 169.60").arg(docA), QStringLiteral("%1 BIA 109.50").arg(docB)}));
    EXPECT_EQ(testkit::linhas(testkit::db(),
                              "select documento, operador, codigo, quantidade from venda order by operador, codigo",
                              {}),
              (QStringList{QStringLiteral("%1 ANA A1 2.000").arg(docA), QStringLiteral("%1 ANA B2 1.000").arg(docA),
                           QStringLiteral("%1 BIA A1 1.000").arg(docB), QStringLiteral("%1 BIA B2 1.000").arg(docB)}));
    EXPECT_EQ(testkit::linhas(testkit::db(),
                              "select documento, operador, tipopagamento, valor from caixa order by operador", {}),
              (QStringList{QStringLiteral("%1 ANA DH 169.60").arg(docA), QStringLiteral("%1 BIA DH 109.50").arg(docB)}));
    EXPECT_EQ(testkit::db().scalar("select count(*) from vendas").toInt(), 0);
    EXPECT_EQ(testkit::db().scalar("select count(*) from caixas").toInt(), 0);
}

} // namespace
