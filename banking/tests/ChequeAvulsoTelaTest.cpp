// A single cheque filled on the simulated cheque printer, typed by keys: the bank code padded to three
// digits as the field is left, the value sent as "##0.00", every code the printer answers told by its
// message and kept as the last return code, the fill attempted even when the port did not open.

#include "banking/screens/T_frmChequeAvulso.h"
#include "banking/tests/Apoio.h"
#include "devices/ChequePrinter.h"
#include "fiscal/Servicos.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/Usuario.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace testkit;

class ChequeAvulsoTelaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        glb_data = QDate(2026, 12, 14);
        anterior_ = fiscal::servicos().mostrarRetorno;
        // As the program's service does: the messages shown in order, the last code kept.
        fiscal::servicos().mostrarRetorno = [this](const fiscal::Retorno& r) {
            if (r.retornoECF)
                retornoECF_ = *r.retornoECF;
            for (const fiscal::Aviso& a : r.avisos)
                T_frmMensagens::Mensagem(a.texto, a.tipo, {mbOk});
        };
        devices::cheque::forcarRetorno(QString(), 0);
        devices::cheque::limpar();
        retornoECF_ = 99;
    }
    void TearDown() override
    {
        devices::cheque::forcarRetorno(QString(), 0);
        fiscal::servicos().mostrarRetorno = anterior_;
    }
    // The fields typed by keys from the bank code on, the focus left on "Imprimir".
    void preencher(T_frmChequeAvulso& f, const QString& banco, const QString& valor)
    {
        mostrar(f);
        EXPECT_EQ(focado(), f.txtBanco);
        f.txtBanco->selectAll();
        digitarEnter(banco);
        f.txtValor->selectAll();
        digitarEnter(valor);
        digitarEnter(QStringLiteral("fulano de tal"));
        digitarEnter(QStringLiteral("SAO PAULO"));
        EXPECT_EQ(focado(), f.txtData);
        tecla(Qt::Key_Return);
        EXPECT_EQ(focado(), f.btImprimir);
    }
    std::function<void(const fiscal::Retorno&)> anterior_;
    int retornoECF_ = 99;
};

TEST_F(ChequeAvulsoTelaTest, TheChequeGoesOutOnTheTapeAsTyped)
{
    Responder r;
    T_frmChequeAvulso f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("TOLV.net"));
    preencher(f, QStringLiteral("1"), QStringLiteral("1250,5"));
    EXPECT_EQ(f.txtBanco->text(), QStringLiteral("001"));
    EXPECT_EQ(f.txtFavorecido->text(), QStringLiteral("FULANO DE TAL"));
    tecla(Qt::Key_Space);
    EXPECT_EQ(r.texts(), QStringList());
    EXPECT_EQ(devices::cheque::fita(),
              QStringList({QStringLiteral("CHEQUE 001 1250.50 FULANO DE TAL SAO PAULO 14/12/2026")}));
    EXPECT_EQ(retornoECF_, 1);
    EXPECT_TRUE(f.isVisible()); // open for another cheque
    // A value of 0 goes out as 0.00; the field not left before the click is padded all the same.
    f.txtBanco->setFocus();
    f.txtBanco->selectAll();
    digitar(QStringLiteral("33"));
    f.txtValor->setText(QStringLiteral("0"));
    clicar(f.btImprimir);
    EXPECT_EQ(devices::cheque::fita().last(), QStringLiteral("CHEQUE 033 0.00 FULANO DE TAL SAO PAULO 14/12/2026"));
    // Left with the mouse, the bank code is padded as well.
    f.txtBanco->setFocus();
    f.txtBanco->selectAll();
    digitar(QStringLiteral("7"));
    clicarEm(f.txtCidade);
    EXPECT_EQ(f.txtBanco->text(), QStringLiteral("007"));
}

TEST_F(ChequeAvulsoTelaTest, EachPrinterCodeIsToldByItsMessage)
{
    struct Caso {
        const char* funcao;
        int codigo;
        QStringList mensagens;
        int naFita;
    };
    const Caso casos[] = {
        // A port that did not open is told and the fill still attempted (the closed port answers 0 too).
        {"IniciaPorta", 0, {QStringLiteral("Erro de comunicação, verifique !"),
                            QStringLiteral("Erro de comunicação, verifique !")}, 0},
        {"ImprimeCheque", 0, {QStringLiteral("Erro de comunicação, verifique !")}, 0},
        {"ImprimeCheque", -2, {QStringLiteral("Parâmetro inválido !")}, 0},
        {"ImprimeCheque", -3, {QStringLiteral("Banco não encontrado no arquivo de bancos !")}, 0},
        {"ImprimeCheque", 7, {}, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        devices::cheque::forcarRetorno(QString(), 0);
        devices::cheque::limpar();
        devices::cheque::forcarRetorno(QString::fromLatin1(k.funcao), k.codigo);
        Responder r;
        T_frmChequeAvulso f;
        preencher(f, QStringLiteral("341"), QStringLiteral("10"));
        tecla(Qt::Key_Space);
        EXPECT_EQ(r.texts(), k.mensagens);
        for (const auto& m : r.messages())
            EXPECT_EQ(m.tipo, QLatin1Char('E'));
        EXPECT_EQ(devices::cheque::fita().size(), k.naFita);
        // The port is closed last: its code is the one kept.
        EXPECT_EQ(retornoECF_, 1);
        retornoECF_ = 99;
    }
}

} // namespace
