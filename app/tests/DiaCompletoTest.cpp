// A shop's whole day on a Bematech cash desk, through the windows the program shows: the start-of-day
// checks offer the till opening and ANA types her float, a cash sale is rung up with the keys of the
// item screen and paid on the payment screen, a withdrawal is posted, the till is closed from the cash
// report with the Z reduction, the day is closed, and the next morning's checks find nothing left over.

#include "app/Telas.h"
#include "cash/screens/InicioDiaTela.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "cash/screens/T_FrmFecdiario.h"
#include "cash/screens/T_FrmRelCaixa.h"
#include "cash/screens/T_FrmSangria.h"
#include "core/Relogio.h"
#include "core/access/screens/T_FrmLogon.h"
#include "core/access/tests/RespostaLiberacao.h"
#include "session/Servicos.h"
#include "session/T_main.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "platform/testkit/ProximaJanela.h"
#include "pos/tests/PosTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace diacompleto {

QString texto(const QString& sql, const Params& p = {})
{
    return testkit::db().scalar(sql, p).toString();
}
qint64 contar(const QString& sql)
{
    return testkit::db().scalar(sql).toLongLong();
}

class DiaCompletoTest : public postest::PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixa", "caixaarquivo", "caixassoma", "caixas", "caixafechando", "movimento",
                              "movdespesas", "movreceitas", "movcontasbanco", "contdocs", "venda", "vendaarquivo",
                              "processo", "prerecebimento", "auditoria", "despesas", "despesasub", "inicioperiodo"});
        Connection& c = testkit::db();
        hoje = c.scalar(QStringLiteral("select current_date")).toDate();
        glb_data = hoje;
        glb_versao = QStringLiteral("1.0.0");
        glb_grupo = QStringLiteral("1");
        relogio::setEsperaInstantanea(true);
        // ANA runs the till, withdraws money, sees the cash report and closes the day.
        acesso::gravarSenha(c, QStringLiteral("ANA"), QStringLiteral("ana1"));
        c.exec(QStringLiteral("update senhas set rotcaixa='S', outretirada='S', relcaixa='S', gerente='S'"
                              " where operador='ANA'"));
        c.exec(QStringLiteral(
            "insert into despesas (conta, codigofilial, descricao) values ('00001', '00001', 'GERAIS')"));
        c.exec(QStringLiteral(
            "insert into despesasub (idconta, idsubconta, codigofilial, descricao, despesa,"
            " creditobancario, debitobancario) values ('00001', '00001', '00001', 'COFRE', 'N', 'N', 'N')"));
        // Yesterday was closed with 80.00 in the till.
        c.exec(QStringLiteral("insert into movimento (data, codigofilial, finalizado, saldocaixa)"
                              " values (:d, '00001', 'X', 80)"),
               {{QStringLiteral("d"), hoje.addDays(-1)}});
        _dm().ClientDataSetCf = DataSet();
        app::instalarTelas();
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = [this] { ++caixaMostradoFechado; };
        T_FrmRelCaixa::encerrarPrograma = [this] { ++programaEncerrado; };
        T_FrmFecdiario::encerrarPrograma = [this] { ++programaEncerrado; };
    }
    void TearDown() override
    {
        T_FrmRelCaixa::aoFecharCaixaDaEstacao = nullptr;
        T_FrmRelCaixa::encerrarPrograma = nullptr;
        T_FrmFecdiario::encerrarPrograma = nullptr;
        session::servicos() = session::Servicos{};
        relogio::fixarAgora(QDateTime());
        PosTest::TearDown();
    }

    QStringList mensagens() { return testkit::mensagensLidas(*responder); }

    QDate hoje;
    int caixaMostradoFechado = 0;
    int programaEncerrado = 0;
};

TEST_F(DiaCompletoTest, OpenSellWithdrawCloseTheTillCloseTheDayAndStartTheNextCleanly)
{
    Connection& c = testkit::db();

    // 1. The first log-in of the day offers the till opening with yesterday's balance; ANA counts 100.00.
    QString saldoAnterior;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        saldoAnterior = f.Label1->text();
        f.txtsaldoinicial->setText(QStringLiteral("100.00"));
        f.BitBtn1Click();
        return f.result();
    });
    const cash::EstadoInicioDia abertura = cash::iniciarDia(_dm().ConnecDm);
    EXPECT_EQ(saldoAnterior, QStringLiteral("Saldo anterior R$: 80.00"));
    EXPECT_EQ(abertura.msgcx, QStringLiteral("Caixa Aberto !"));
    EXPECT_EQ(glb_caixaAberto, 1);
    QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 1) << vistas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Confirma realmente o valor inicial de '100.00' ")))
        << vistas[0].toStdString();
    EXPECT_EQ(texto(QStringLiteral("select group_concat(tipopagamento, ' ', valor order by id) from caixa"
                                   " where operador='ANA' and valor <> 0")),
              QStringLiteral("SI 100.00"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from movimento where data=current_date and finalizado<>'X'")), 1);
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("ABERTURA DO DIA")))
        << bematech().tapeText().toStdString();

    // 2. Two packs of rice typed on the item screen, Page Up, paid with a 50.00 note: 29.00 change.
    int doc = 0;
    QString troco;
    {
        T_PDV2 itens;
        itens.show();
        postest::digitar(itens.txtcodigo, QStringLiteral("2*789"));
        postest::tecla(itens.txtcodigo, Qt::Key_Return);
        EXPECT_EQ(itens.txtsoma->text(), QStringLiteral("21.00"));
        responder->onDialog([&](QDialog& d) {
            auto& f = dynamic_cast<T_PDV3&>(d);
            f.dinheiroEnter();
            f.dinheiro->setText(QStringLiteral("50.00"));
            f.dinheiroExit();
            troco = f.troco->text();
            doc = f.doc;
            return f.result();
        });
        postest::tecla(itens.txtcodigo, Qt::Key_PageUp);
        EXPECT_EQ(itens.txtsoma->text(), QStringLiteral("0.00"));
    }
    EXPECT_EQ(troco, QStringLiteral("29.00"));
    ASSERT_GT(doc, 0);
    EXPECT_TRUE(mensagens().isEmpty());
    const Params doDoc{{QStringLiteral("d"), doc}};
    EXPECT_EQ(
        texto(QStringLiteral("select concat(total, ' ', operador, ' ', concluido) from contdocs where documento=:d"),
              doDoc),
        QStringLiteral("21.00 ANA S"));
    EXPECT_EQ(
        texto(QStringLiteral("select group_concat(codigo, ' ', quantidade, ' ', total) from venda where documento=:d"),
              doDoc),
        QStringLiteral("789 2.000 21.00"));
    EXPECT_EQ(
        contar(QStringLiteral("select count(*) from caixa where tipopagamento='DH' and valor=21 and operador='ANA'")),
        1);
    const QString cupom = bematech().tapeText();
    EXPECT_TRUE(cupom.contains(QStringLiteral("ARROZ 5KG"))) << cupom.toStdString();
    // The coupon ends once, after the recording, with the sale's own number in its footer.
    EXPECT_TRUE(cupom.contains(QStringLiteral(" Doc:%1 Oper:ANA").arg(doc))) << cupom.toStdString();
    EXPECT_EQ(cupom.count(QStringLiteral(" Doc:")), 1) << cupom.toStdString();
    EXPECT_EQ(bematech().documento(), devices::Documento::Nenhum);

    // 3. 50.00 taken from the till to the safe; no second copy.
    {
        T_FrmSangria f;
        f.sangria = QStringLiteral("S");
        f.FormShow();
        f.txtValor->setText(QStringLiteral("50.00"));
        f.cboconta->setCurrentText(QStringLiteral("00001 GERAIS"));
        f.cbosubconta->setCurrentText(QStringLiteral("00001 COFRE"));
        f.cbosubcontaSelect();
        f.txtHistorico->setText(QStringLiteral("cofre"));
        responder->answer(true);  // Confirma retirada ?
        responder->answer(false); // Imprimir 2ª via ?
        f.btConfirmaClick();
    }
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirma retirada ?"), QStringLiteral("Imprimir 2ª via ? ")}));
    EXPECT_EQ(
        texto(QStringLiteral("select group_concat(concat(sangria, ' ', valor, ' ', operador, ' ', descricaosubconta))"
                             " from movdespesas")),
        QStringLiteral("S 50.00 ANA COFRE"));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("SANGRIA"))) << bematech().tapeText().toStdString();

    // 4. The cash report shows 71.00 in the till; "&Fechar caixa" with ANA's password and the Z reduction.
    {
        T_FrmRelCaixa rel(QStringLiteral("O"));
        EXPECT_EQ(rel.txtSaldo->text(), QStringLiteral("71.00"));
        EXPECT_FALSE(rel.bitencerrar->isHidden());
        responder->onDialog(
            [](QDialog& d) { return accesstest::liberarComo(d, QStringLiteral("ANA"), QStringLiteral("ana1")); });
        responder->answer(true);  // close ANA?
        responder->answer(true);  // the Z reduction
        responder->answer(false); // no summary map
        rel.BitEncerrarClick();
        EXPECT_TRUE(rel.caixaEncerrado);
    }
    EXPECT_EQ(mensagens(),
              (QStringList{
                  QStringLiteral("Após o encerramento não será possível alterar valores no caixa.\rDeseja realmente "
                                 "fechar ANA?"),
                  QStringLiteral("A Redução Z impossibilitará novas impressões\rde Cupons Fiscais!\r\rContinua ?"),
                  QStringLiteral("Redução Z concluída. \r\n Salvar Mapa Resumo ECF ? [ENTER] confirma [ESC] Cancela"),
                  QStringLiteral("Caixa encerrado com sucesso !")}));
    EXPECT_TRUE(bematech().tapeText().contains(QStringLiteral("REDUÇÃO Z")));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_EQ(caixaMostradoFechado, 1);
    EXPECT_EQ(texto(QStringLiteral("select concat(saldo, ' ', dinheiro, ' ', sangria, ' ', SaldoCaixa) from caixassoma"
                                   " where operador='ANA' and data=current_date")),
              QStringLiteral("100.00 21.00 50.00 71.00"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from caixa")), 0);
    EXPECT_EQ(
        texto(QStringLiteral("select group_concat(tipopagamento, ' ', valor order by tipopagamento) from caixaarquivo"
                             " where operador='ANA' and valor <> 0")),
        QStringLiteral("DH 21.00,SI 100.00"));
    EXPECT_EQ(texto(QStringLiteral("select encerrado from movdespesas")), QStringLiteral("S"));

    // 5. The daily closing at six in the evening.
    relogio::fixarAgora(QDateTime(hoje, QTime(18, 0)));
    programaEncerrado = 0;
    {
        T_FrmFecdiario f;
        f.FormActivate();
        EXPECT_EQ(f.dataencerr, hoje);
        // The panel adds up: the float the till opened with, the sale, the withdrawal, the balance.
        EXPECT_EQ(f.lblSaldoAnterior->text(), QStringLiteral("R$100.00"));
        EXPECT_EQ(f.lblCreditos->text(), QStringLiteral("R$21.00"));
        EXPECT_EQ(f.lblDebitos->text(), QStringLiteral("R$50.00"));
        EXPECT_EQ(f.lblAcumulado->text(), QStringLiteral("R$71.00"));
        ASSERT_TRUE(f.btConfirmar->isEnabled());
        f.btConfirmarClick();
    }
    EXPECT_EQ(mensagens(), (QStringList{QStringLiteral("Confirma fechamento diário ANA ?"),
                                        QStringLiteral("Movimento encerrado com sucesso !")}));
    EXPECT_EQ(programaEncerrado, 1);
    EXPECT_EQ(
        texto(QStringLiteral("select concat(finalizado, ' ', credito, ' ', debito, ' ', saldocaixa) from movimento"
                             " where data=current_date")),
        QStringLiteral("X 121.00 50.00 71.00"));
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);
    EXPECT_EQ(texto(QStringLiteral("select group_concat(codigo, ' ', quantidade, ' ', total) from vendaarquivo"
                                   " where documento=:d"),
                    doDoc),
              QStringLiteral("789 2.000 21.00"));

    // 6. The next morning. The server's date cannot move, so the days move back one instead: today
    // becomes yesterday.
    c.exec(QStringLiteral("update movimento set data = data - interval 1 day order by data"));
    relogio::fixarAgora(QDateTime());
    QString oferecido;
    qint64 caixasAbertasNaOferta = -1;
    responder->onDialog([&](QDialog& d) {
        auto& f = dynamic_cast<T_FrmAberCaixa&>(d);
        oferecido = f.Label1->text();
        caixasAbertasNaOferta = contar(QStringLiteral("select count(*) from caixa"));
        f.BitBtn2Click(); // Ignorar: the new day's opening is left for later
        return f.result();
    });
    const cash::EstadoInicioDia manha = cash::iniciarDia(_dm().ConnecDm);
    EXPECT_TRUE(manha.diaEmOrdem);
    EXPECT_TRUE(manha.aberturaOferecida);
    EXPECT_EQ(oferecido, QStringLiteral("Saldo anterior R$: 71.00"));
    EXPECT_EQ(caixasAbertasNaOferta, 0);
    EXPECT_EQ(manha.msgcx, QStringLiteral("CAIXA FECHADO"));
    EXPECT_EQ(glb_caixaAberto, 0);
    EXPECT_TRUE(mensagens().isEmpty());
    for (const char* tabela : {"vendas", "caixas", "processo", "caixa", "venda"})
        EXPECT_EQ(contar(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela))), 0) << tabela;
}

} // namespace diacompleto
