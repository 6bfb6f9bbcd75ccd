/*
 * Lets a test run the fiscal operations on simulated printers as a screen would, with amounts
 * typed as text and message boxes recorded. The fixture resets the global variables, clock and
 * printers before each test. configurarModelo then writes and loads the workstation's row, from
 * which imp() builds the printer that the wrappers pass on, so it has to run before a wrapper that
 * depends on the model. Most wrappers hand the operation's Retorno to exibir, which shows it
 * before the test reads the result.
 */
#pragma once
// What the fiscal tests share: the workstation row of each printer model, a clean simulated printer
// and the message boxes recorded.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "devices/Elgin.h"
#include "devices/Epson.h"
#include "devices/FiscalPrinter.h"
#include "devices/Sweda.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "fiscal/NaoFiscal.h"
#include "fiscal/RetornoECF.h"
#include "fiscal/Servicos.h"
#include "fiscal/Som.h"
#include "fiscal/screens/FiscalGlobals.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace fiscaltest {

// Gives the program the test database's settings, so that it reads the rows which tests write
// through testkit::db().
inline void apontarBanco()
{
    definirConexao(testkit::databaseSettings());
}

// Models other than 3 to 6 end up as Bematech, so '1' and '0' share one simulated printer and a
// mistyped model raises no error.
inline devices::Vendor vendorDoModelo(char modelo)
{
    switch (modelo) {
    case '3':
        return devices::Vendor::Elgin;
    case '4':
        return devices::Vendor::Daruma;
    case '5':
        return devices::Vendor::Sweda;
    case '6':
        return devices::Vendor::Epson;
    default:
        return devices::Vendor::Bematech;
    }
}

// The static inside an inline function gives one counter for the whole test program, whichever
// test file uses it. It is returned by reference so that SetUp can put it back to 0.
inline int& contagemEncerrar()
{
    static int n = 0;
    return n;
}

// Takes the place of the program's shutdown: the request is counted and the test process goes on.
inline void encerrarDeTeste()
{
    ++contagemEncerrar();
}

// Writes the workstation row for the model with the slots its printer is programmed with, and loads it.
inline void configurarModelo(char modelo, const QString& gaveta = QStringLiteral("0"))
{
    // The old row goes first, so a test may call this again for another model, as the loops over
    // models do. The row's key is glb_ip, which SetUp has set by then.
    Connection& c = testkit::db();
    c.exec(QStringLiteral("delete from ecf where id=:id"), {{QStringLiteral("id"), glb_ip}});
    QStringList taxas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                         QStringLiteral("05")};
    // Model 3 keeps the numbered rates and changes these three codes; model 6 changes both. The
    // ISS codes in the insert are the same for each model.
    QString sub = QStringLiteral("FF"), ise = QStringLiteral("II"), nao = QStringLiteral("NN");
    if (modelo == '6') {
        // These have to point at the slots the simulated printer is programmed with: aliquota07
        // gets Ta, which model 6 lists as TA0700, where the others get 01.
        taxas = {QStringLiteral("Ta"), QStringLiteral("Tb"), QStringLiteral("Tc"), QStringLiteral("Td"),
                 QStringLiteral("Te")};
        sub = QStringLiteral("F");
        ise = QStringLiteral("I");
        nao = QStringLiteral("N");
    } else if (modelo == '3') {
        sub = QStringLiteral("-2");
        ise = QStringLiteral("-3");
        nao = QStringLiteral("-4");
    }
    c.exec(QStringLiteral(
               "insert into ecf (id, modelo, modeloGaveta, numero, mensagem, aliquota07, aliquota12, aliquota17, "
               "aliquota25, aliquota27, substituicao, isencao, naoincide, substituicaoiss, isencaoiss, "
               "naoincideiss, dinheiro, cheque, cartao, crediario, ticket) values (:id, :modelo, :gaveta, "
               "'0001', 'Obrigado. Volte Sempre !', :a07, :a12, :a17, :a25, :a27, :sub, :ise, :nao, 'SF', 'SI', "
               "'SN', '01', '02', '03', '04', '06')"),
           {{QStringLiteral("id"), glb_ip},
            {QStringLiteral("modelo"), QString(QLatin1Char(modelo)) + QStringLiteral(" - Simulado")},
            {QStringLiteral("gaveta"), gaveta},
            {QStringLiteral("a07"), taxas[0]},
            {QStringLiteral("a12"), taxas[1]},
            {QStringLiteral("a17"), taxas[2]},
            {QStringLiteral("a25"), taxas[3]},
            {QStringLiteral("a27"), taxas[4]},
            {QStringLiteral("sub"), sub},
            {QStringLiteral("ise"), ise},
            {QStringLiteral("nao"), nao}});
    // imp() works from the row as loaded, not from the table, so without this the operations would
    // go on with the previous model.
    fiscal::recarregarECF();
}

// The operations as a screen calls them: on the workstation's printer (its ecf row as loaded), the
// answer shown to the operator; amounts typed as texts ("10.50", "1,5").
inline fiscal::Impressora imp()
{
    return fiscal::impressoraAtual();
}
// Returns a copy, so a wrapper can show the answer and pick ok or texto from it in one expression.
inline fiscal::Retorno exibir(const fiscal::Retorno& r)
{
    fiscal::mostrarRetorno(r);
    return r;
}
// Text that cannot be parsed becomes a default Currency instead of an error, so a mistyped amount
// in a test goes unnoticed here.
inline Currency quantia(const QString& texto)
{
    return Currency::parse(QStringView(texto).trimmed()).value_or(Currency());
}
inline void AbrirPortaECF()
{
    // The leading :: is needed here and in the wrappers below: inside this namespace the bare name
    // finds the wrapper, not the program's function.
    exibir(::AbrirPortaECF(imp()));
}
inline void FecharPortaECF()
{
    exibir(::FecharPortaECF(imp()));
}
inline bool AbrirCupomFiscal(const QString& cpfCnpj = QString(), const QString& nome = QString(),
                             const QString& endereco = QString())
{
    return exibir(::AbrirCupomFiscal(imp(), cpfCnpj, nome, endereco)).ok;
}
inline bool VenderItemFiscal(const QString& codigo, const QString& descricao, const QString& quantidade,
                             const QString& preco, const QString& unidade, const QString& desconto, const QString& cst,
                             int aliquotaICMS, const QString& tipo)
{
    // Quantity and price go through valorTexto, while the discount is turned into a Currency by
    // quantia.
    return exibir(::VenderItemFiscal(imp(), codigo, descricao, fiscal::valorTexto(quantidade),
                                     fiscal::valorTexto(preco), unidade, quantia(desconto), cst, aliquotaICMS, tipo))
        .ok;
}
inline void CancelarItemFiscal(const QString& item)
{
    exibir(::CancelarItemFiscal(imp(), item));
}
inline void IniciarFechamentoCupom(const QString& tipo, const QString& descontoAcrescimo, const QString& valor)
{
    exibir(::IniciarFechamentoCupom(imp(), tipo, descontoAcrescimo, fiscal::valorTexto(valor)));
}
inline void EfetuarPagamentoCupom(const QString& forma, const QString& valor)
{
    exibir(::EfetuarPagamentoCupom(imp(), forma, fiscal::valorTexto(valor)));
}
inline void TerminarFechamentoCupom(const QString& mensagem)
{
    exibir(::TerminarFechamentoCupom(imp(), mensagem));
}
inline void CancelarCupomFiscal()
{
    exibir(::CancelarCupomFiscal(imp()));
}
inline QString MensagemSemECF()
{
    // The text goes straight back to the test; no box is shown for it.
    return ::MensagemSemECF(imp());
}
inline bool AberturaDiaECF(Currency valor)
{
    return exibir(::AberturaDiaECF(imp(), valor)).ok;
}
inline void LeituraXECF()
{
    exibir(::LeituraXECF(imp()));
}
inline void ReducaoZECF()
{
    // The branch and the day come from the globals that SetUp fills, so a test that needs others
    // must change them before calling this.
    exibir(::ReducaoZECF(
        imp(), {glb_filial, parametrosAtuais().cf.texto(QStringLiteral("bdorigemprevenda")).trimmed(), glb_data}));
}
inline QString NumeroCupomECF()
{
    return exibir(::NumeroCupomECF(imp())).texto;
}
inline QString CancelamentosECF()
{
    const fiscal::Retorno r = exibir(::CancelamentosECF(imp()));
    // An answer without an amount gives an empty text, which a test can tell from a real zero.
    return r.valor ? r.valor->format(u"##0.000") : QString();
}
inline QString NumeroReducoesECF()
{
    return exibir(::NumeroReducoesECF(imp())).texto;
}
// Takes the workstation's printer as loaded and replaces just its model, by the first character of
// the text: "3 - Simulado" gives 3. Empty text has no first character and becomes '0'.
inline fiscal::Impressora impDoModelo(const QString& modelo)
{
    fiscal::Impressora i = imp();
    i.modelo = modelo.isEmpty() ? QLatin1Char('0') : modelo.at(0);
    return i;
}
inline void ImportarTipo60Mestre(const QString& modelo, const QString& pasta)
{
    ::ImportarTipo60Mestre(impDoModelo(modelo), pasta);
}
inline void ImportarTipo60Analitico(const QString& modelo, const QString& pasta)
{
    ::ImportarTipo60Analitico(impDoModelo(modelo), pasta);
}
inline void DownloadMFDECF(const QString& arquivo, const QString& tipo, const QString& inicio, const QString& fim)
{
    exibir(::DownloadMFDECF(imp(), arquivo, tipo, inicio, fim));
}
// The defaults let a step be called with acao alone; the empty valor then goes through quantia
// like any other text.
inline void ImprimirComprovanteVinculado(const QString& acao, const QString& forma = QString(),
                                         const QString& valor = QString(), const QString& texto = QString())
{
    exibir(::ImprimirComprovanteVinculado(imp(), acao, forma, quantia(valor), texto));
}
inline void ImprimirRelatorioGerencial(const QString& texto, const QString& acao)
{
    exibir(::ImprimirRelatorioGerencial(imp(), texto, acao));
}
inline void SangriaECF(const QString& valor)
{
    exibir(::SangriaECF(imp(), fiscal::valorTexto(valor)));
}
inline void AbrirGavetaECF()
{
    exibir(::AbrirGavetaECF(imp()));
}
inline void MensagemRetornoBematech()
{
    // The operation adds its notices to this Retorno instead of returning one. The code it
    // explains is the global one, so a test sets glb_retornoECF beforehand; the Daruma wrapper
    // below reads glb_retornoDaruma.
    fiscal::Retorno r;
    ::MensagemRetornoBematech(r, glb_retornoECF);
    exibir(r);
}
inline void MensagemRetornoDaruma()
{
    fiscal::Retorno r;
    ::MensagemRetornoDaruma(r, glb_retornoDaruma);
    exibir(r);
}
inline void MensagemRetornoCheque(int codigo)
{
    fiscal::Retorno r;
    r.aviso(fiscal::textoRetornoCheque(codigo));
    exibir(r);
}
inline void VerificaStatusBematech()
{
    fiscal::Retorno r;
    ::VerificaStatusBematech(r);
    exibir(r);
}
inline bool MensagemErroElgin(int codigo)
{
    fiscal::Retorno r;
    // The verdict is kept apart because the notices still have to be shown before it is returned.
    const bool ok = ::MensagemErroElgin(r, codigo);
    exibir(r);
    return ok;
}
inline QString StatusECF()
{
    return exibir(::StatusECF(imp())).texto;
}

// Globals, printers and service hooks outlive a single test, so SetUp puts them into a known state
// each time instead of relying on what the previous test left.
class FiscalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarBanco();
        glb_ip = QStringLiteral("10.0.0.77");
        glb_filial = QStringLiteral("00001");
        glb_PAF = false;
        // The same day as the clock fixed below; the two should be changed together.
        glb_data = QDate(2026, 12, 10);
        testkit::clearTables({"ecf", "60m", "60a"});
        // Waits in the program end at once, so tests don't sit through the pauses meant for real
        // printers.
        relogio::setEsperaInstantanea(true);
        relogio::fixarAgora(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0)));
        fiscal::limparBipes();
        // The simulated printers are shared by the whole test program, so the five are reset,
        // whichever one the test goes on to use.
        for (devices::Vendor v : {devices::Vendor::Bematech, devices::Vendor::Elgin, devices::Vendor::Daruma,
                                  devices::Vendor::Sweda, devices::Vendor::Epson})
            devices::fiscalPrinter(v).reset();
        // The libraries' serial ports start closed, whatever an earlier test left.
        Elgin_FechaPortaSerial();
        EPSON_Serial_Fechar_Porta();
        ECF_FechaPortaSerial();
        glb_retornoECF = glb_retornoDaruma = glb_ACK = glb_ST1 = glb_ST2 = 0;
        glb_itemAceito = 1;
        contagemEncerrar() = 0;
        // Saved before it is replaced; the other way round, TearDown would put the counting
        // function back as if it were the program's own.
        encerrarDoPrograma = fiscal::servicos().encerrarPrograma;
        fiscal::servicos().encerrarPrograma = &encerrarDeTeste;
        responder = std::make_unique<testkit::Responder>();
    }
    void TearDown() override
    {
        responder.reset();
        // An invalid QDateTime releases the clock fixed in SetUp.
        relogio::fixarAgora(QDateTime());
        fiscal::servicos().encerrarPrograma = encerrarDoPrograma;
    }
    // A reference to the shared printer, not a copy: a fault set through it is met by the
    // operations the test calls next.
    devices::SimulatedFiscalPrinter& impressora(char modelo) { return devices::fiscalPrinter(vendorDoModelo(modelo)); }
    std::unique_ptr<testkit::Responder> responder;
    std::function<void()> encerrarDoPrograma;
};

} // namespace fiscaltest
