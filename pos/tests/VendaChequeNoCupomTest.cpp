// A sale paid by cheque at a workstation with a fiscal printer, from the item screen to the closed
// coupon, whatever the terminal's "Usar TEF" holds (blank as a new terminal leaves it, "N", or "S"
// without the consultation box): the cheque reaches the coupon, the coupon closes and the desk is free
// for the next sale. Driven by keys and by the mouse, on every printer model (on the two without a
// fiscal printer the cheque is recorded with no coupon and the desk is free as well).

#include "PosTestSupport.h"
#include "RoteiroCheque.h"
#include "ServicosPdvTeste.h"
#include "fiscal/CupomFiscal.h"
#include "platform/testkit/Usuario.h"
#include "pos/Servicos.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string_view>

namespace postest {

namespace {

using Roteiro = std::function<void(T_PDV3&)>;

struct Modelo {
    char codigo;
    devices::Vendor vendor;
    const char* nome;
    bool fiscal = true; // a fiscal printer: the sale has a coupon
};
// Every model of the terminal's "Marca / Fabricante do ECF", the two without a fiscal printer included.
const Modelo kModelos[] = {{'0', devices::Vendor::Bematech, "Nenhum", false},
                           {'1', devices::Vendor::Bematech, "Bematech"},
                           {'2', devices::Vendor::Bematech, "Nenhum (consumidor registrado)", false},
                           {'3', devices::Vendor::Elgin, "Elgin"},
                           {'4', devices::Vendor::Daruma, "Daruma"},
                           {'5', devices::Vendor::Sweda, "Sweda"},
                           {'6', devices::Vendor::Epson, "Epson"}};

// The terminal's "Usar TEF" of the road being driven.
bool tefLigado = false;

void substituir(const QString& texto)
{
    testkit::tecla(Qt::Key_A, Qt::ControlModifier);
    testkit::digitar(texto);
}

} // namespace

class VendaChequeNoCupom : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "processo", "clientes", "cheques",
                              "crmovclientes", "bancos", "auditoria", "dependentes", "situacaocli"});
        Connection& c = testkit::db();
        c.exec(QStringLiteral("update configfinanc set diascorridosvencimentos='N', diasvencimento=40"));
        config::carregarConfigFinanc(glb_filial);
        c.exec(QStringLiteral("insert into bancos (codigo, descricao) values (1, 'BANCO X')"));
        c.exec(QStringLiteral("insert into clientes (codigo, nome, cpf, cidade, telefone, credito) values"
                              " (7, 'JOAO DA SILVA', '52998224725', 'RECIFE', '8133330000', 1000)"));
        pos::servicos().escolherCliente = [](QWidget*, const QString& texto, bool porCodigo) {
            return testkit::db().select(porCodigo ? QStringLiteral("select * from clientes where codigo=:t")
                                                  : QStringLiteral("select * from clientes where nome like "
                                                                   "concat(:t, '%') limit 1"),
                                        {{QStringLiteral("t"), texto}});
        };
        pos::servicos().escolherDependente = [](QWidget*, qint64, const QString&) { return QString(); };
        for (const Modelo& m : kModelos)
            devices::fiscalPrinter(m.vendor).reset();
    }
    void TearDown() override
    {
        instalarServicosPdv();
        PosTest::TearDown();
    }

    // The workstation's printer model and "Usar TEF" (no cheque printer, no booklet).
    static void terminal(char modelo, const char* tef)
    {
        configurarEcf(modelo);
        testkit::db().exec(QStringLiteral("update ecf set tef=:t, impressoracheque='0', modelocarne='00', "
                                          "modelopromiss='0' where id=:id"),
                           {{QStringLiteral("t"), QString::fromLatin1(tef)}, {QStringLiteral("id"), glb_ip}});
        config::carregarEcf(glb_ip);
    }

    // Mouse: the cash field, pre-filled with the amount due, left untouched by a click into the cheque
    // field, which takes the amount, typed there (with TEF it cannot be typed: the amount taken stands),
    // and a click into "Devoluções" that leaves it: the panel opens; its fields clicked and typed, then OK.
    static void chequeComMouse(T_PDV3& f)
    {
        ASSERT_EQ(testkit::nomeFocado(), QStringLiteral("dinheiro"));
        ASSERT_EQ(f.dinheiro->text(), QStringLiteral("10.50"));
        testkit::clicarEm(f.cheque);
        ASSERT_EQ(f.cheque->text(), QStringLiteral("10.50"));
        if (!tefLigado)
            substituir(QStringLiteral("10.50"));
        testkit::clicarEm(f.devolucao);
        ASSERT_TRUE(f.pnlCh->isVisible());
        testkit::clicarEm(f.txtclientecheque);
        substituir(QStringLiteral("JOAO DA SILVA"));
        testkit::clicarEm(f.TxtBanco);
        substituir(QStringLiteral("BANCO X"));
        testkit::clicarEm(f.txtagencia);
        substituir(QStringLiteral("0012"));
        testkit::clicarEm(f.txtcheque);
        substituir(QStringLiteral("500"));
        testkit::clicarEm(f.txtcpfch);
        substituir(QStringLiteral("52998224725"));
        testkit::clicarEm(f.txtparcel);
        substituir(QStringLiteral("1"));
        testkit::clicarEm(f.txtintervalo);
        testkit::clicar(f.btokcheque);
    }

    static QStringList linhas(const QString& sql) { return testkit::linhas(testkit::db(), sql); }
};

TEST_F(VendaChequeNoCupom, TheChequeClosesTheCouponAndFreesTheDeskWhateverTheTefSetting)
{
    const std::pair<const char*, Roteiro> roteiros[] = {{"keys", &chequePorTeclas}, {"mouse", &chequeComMouse}};
    for (const Modelo& m : kModelos) {
        SCOPED_TRACE(m.nome);
        for (const char* tef : {"", "N", "S"}) {
            SCOPED_TRACE(std::string("tef '") + tef + "'");
            terminal(m.codigo, tef);
            tefLigado = tef == std::string_view("S");
            AbrirPortaECF(fiscal::impressora());
            for (const auto& [nome, roteiro] : roteiros) {
                SCOPED_TRACE(nome);
                testkit::clearTables({"caixas", "caixa", "contdocs", "venda", "cheques", "crmovclientes", "vendas",
                                      "vendascupom", "pagamentoscupom", "processo"});
                devices::SimulatedFiscalPrinter& p = devices::fiscalPrinter(m.vendor);
                p.reset();
                responder->clear();
                responder->setDefaultAnswer(false);
                int doc = 0;
                {
                    T_PDV2 itens;
                    testkit::mostrar(itens);
                    testkit::digitarEnter(QStringLiteral("789"));
                    ASSERT_EQ(itens.txtsoma->text(), QStringLiteral("10.50"));
                    responder->onDialog([&, r = roteiro](QDialog& d) {
                        auto& f = dynamic_cast<T_PDV3&>(d);
                        testkit::mostrar(f);
                        r(f);
                        doc = f.doc;
                        return f.result();
                    });
                    testkit::tecla(Qt::Key_PageUp);
                    EXPECT_EQ(itens.result(), int(QDialog::Accepted));
                }
                ASSERT_GT(doc, 0) << responder->texts().join(QLatin1Char('|')).toStdString();
                // The coupon closed, paid by the cheque alone (Elgin and Epson print the form under the
                // terminal's own name for it); without a fiscal printer nothing was printed. The desk is free.
                EXPECT_EQ(p.documento(), devices::Documento::Nenhum) << p.tapeText().toStdString();
                EXPECT_FALSE(p.tapeText().contains(QStringLiteral("Dinheiro"))) << p.tapeText().toStdString();
                if (!m.fiscal) {
                    EXPECT_EQ(p.tape(), QStringList()) << p.tapeText().toStdString();
                } else {
                    // The sale keeps the number its coupon shows on the tape, on every maker.
                    const QString coo = devices::zeros(p.coo(), 6);
                    EXPECT_TRUE(p.tapeText().contains(QStringLiteral("COO:") + coo)) << p.tapeText().toStdString();
                    EXPECT_EQ(linhas(QStringLiteral("select ncupomfiscal from contdocs where documento=") +
                                     QString::number(doc)),
                              QStringList{coo});
                }
                EXPECT_EQ(linhas(QStringLiteral("select count(*) from vendascupom where id='10.0.0.9' and "
                                                "cupomaberto='S'")),
                          QStringList{QStringLiteral("0")});
                EXPECT_EQ(linhas(QStringLiteral("select count(*) from vendas where id='10.0.0.9'")),
                          QStringList{QStringLiteral("0")});
                EXPECT_EQ(linhas(QStringLiteral("select concat(tipopagamento, ' ', valor) from caixa where documento=") +
                                 QString::number(doc)),
                          QStringList{QStringLiteral("CH 10.50")});
                // The next sale starts on a free desk: its item is taken.
                responder->clear();
                T_PDV2 proxima;
                testkit::mostrar(proxima);
                testkit::digitarEnter(QStringLiteral("789"));
                EXPECT_EQ(proxima.txtsoma->text(), QStringLiteral("10.50"))
                    << responder->texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(p.documento(), m.fiscal ? devices::Documento::CupomFiscal : devices::Documento::Nenhum);
                if (m.fiscal)
                    CancelarCupomFiscal(fiscal::impressora());
            }
            FecharPortaECF(fiscal::impressora());
        }
    }
}

} // namespace postest
