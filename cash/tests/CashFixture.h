/*
 * Puts each cash test in the same starting state: the data modules connected to the test database,
 * the listed tables emptied, and the globals naming operator ANA at branch 00001 on station
 * 10.0.0.1. Linha carries those same three values as defaults, so a test that sets only the type
 * and the amount writes a row of that same till, dated today. inserir writes the row straight to
 * the ledger table, and moeda builds the amounts that results are compared with.
 */
#pragma once
// Shared set-up of the cash tests: the data modules point at the test database, the ledger tables
// start empty, and rows are written as the posting roads write them.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/db/Currency.h"
#include "platform/testkit/Messages.h"
#include "platform/testkit/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

namespace cashtest {

inline void apontarGlobais()
{
    definirConexao(testkit::databaseSettings());
}

// One ledger line. Unset fields keep the table's defaults.
struct Linha {
    QString tipopagamento;
    QString dpfinanceiro;
    QString valor = QStringLiteral("0");
    QString operador = QStringLiteral("ANA");
    QString filial = QStringLiteral("00001");
    QString ip = QStringLiteral("10.0.0.1");
    QDate data = QDate::currentDate();
    // An invalid date, the default, is written as NULL; so is an empty horaabertura.
    QDate vencimento;
    QString historico;
    QString vrjuros = QStringLiteral("0");
    QString vrdesconto = QStringLiteral("0");
    QString jurosch = QStringLiteral("0");
    QString jurosCA = QStringLiteral("0");
    QString encargos = QStringLiteral("0");
    QString tarifa = QStringLiteral("0");
    QString valorservicos = QStringLiteral("0");
    QString descontoservicos = QStringLiteral("0");
    QString horaabertura;
};

// The insert names each column that Linha has, so a field left alone is written with the default
// given in the struct.
inline void inserir(const Linha& l)
{
    testkit::db().exec(
        QStringLiteral(
            "insert into caixa (tipopagamento, dpfinanceiro, valor, operador, CodigoFilial, EnderecoIP, data,"
            " vencimento, historico, VrJuros, vrdesconto, jurosch, jurosCA, encargos, valortarifabloquete,"
            " valorservicos, descontoservicos, horaabertura) values (:tp, :dp, :v, :op, :f, :ip, :d, :venc,"
            " :h, :vj, :vd, :jch, :jca, :enc, :tar, :vs, :ds, :ha)"),
        {{QStringLiteral("tp"), l.tipopagamento},
         {QStringLiteral("dp"), l.dpfinanceiro},
         {QStringLiteral("v"), l.valor},
         {QStringLiteral("op"), l.operador},
         {QStringLiteral("f"), l.filial},
         {QStringLiteral("ip"), l.ip},
         {QStringLiteral("d"), l.data},
         {QStringLiteral("venc"), l.vencimento.isValid() ? QVariant(l.vencimento) : QVariant()},
         {QStringLiteral("h"), l.historico},
         {QStringLiteral("vj"), l.vrjuros},
         {QStringLiteral("vd"), l.vrdesconto},
         {QStringLiteral("jch"), l.jurosch},
         {QStringLiteral("jca"), l.jurosCA},
         {QStringLiteral("enc"), l.encargos},
         {QStringLiteral("tar"), l.tarifa},
         {QStringLiteral("vs"), l.valorservicos},
         {QStringLiteral("ds"), l.descontoservicos},
         {QStringLiteral("ha"), l.horaabertura.isEmpty() ? QVariant() : QVariant(l.horaabertura)}});
}

// Goes from text to Currency with no double in between, so an amount such as 192.70 is not touched
// by binary rounding.
inline Currency moeda(const char* texto)
{
    return Currency::fromString(QString::fromLatin1(texto));
}

class CashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apontarGlobais();
        // Cleared before the test and not after it, so rows left by a test that stopped halfway
        // cannot reach the next one.
        testkit::clearTables({"caixa", "caixaarquivo", "caixassoma", "movimento", "movdespesas", "movreceitas",
                              "contdocs", "venda", "auditoria", "senhas", "inicioperiodo"});
        // The globals outlive a test within the process, so each is set again here. Keep branch,
        // address and operator equal to the defaults of Linha.
        glb_filial = QStringLiteral("00001");
        glb_ip = QStringLiteral("10.0.0.1");
        glb_operador = QStringLiteral("ANA");
        glb_versao = QStringLiteral("1.0.0");
        glb_data = QDate::currentDate();
        glb_caixaAberto = 0;
        relogio::setEsperaInstantanea(true);
    }
};

} // namespace cashtest
