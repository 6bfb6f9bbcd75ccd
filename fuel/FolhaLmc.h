#pragma once
// The arithmetic of one daily sheet of the LMC fuel book, on the lines the operator typed: the tanks'
// opening and closing measurements, the volumes received and the nozzles' totaliser readings. Volumes
// are exact decimals of four places (Currency's ten-thousandths), never floating point.
//
//   const postos::TotaisFolhaLmc t = postos::calcularFolhaLMC(tanques, recebidos, vendas, preco);

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

namespace postos {

// A tank's measurements of the day (items 3 and 7).
struct LinhaTanqueLmc {
    int tanque = 0;
    Currency abertura;
    Currency fechamentoFisico;
};

// A delivery unloaded on the day (items 4.1 and 4.2).
struct RecebimentoLmc {
    QString notaFiscal;
    QDate data;
    int tanque = 0;
    Currency volume;
};

// A nozzle's readings of the day (items 5.1 to 5.6).
struct VendaBicoLmc {
    int tanque = 0;
    int bico = 0;
    Currency fechamento; // 5.3
    Currency abertura;   // 5.4
    Currency afericoes;  // 5.5
    Currency vendasBico; // 5.6
};

// 5.6 = 5.3 - (5.4 + 5.5).
Currency vendasNoBico(Currency fechamento, Currency abertura, Currency afericoes);

// The sheet's items.
struct TotaisFolhaLmc {
    Currency estoqueAbertura;   // 3.1: the tanks' openings
    Currency totalRecebido;     // 4.3: the volumes received
    Currency volumeDisponivel;  // 4.4: 3.1 + 4.3
    Currency vendasDia;         // 5.7: the nozzles' sales
    Currency estoqueEscritural; // 6: 4.4 - 5.7
    Currency estoqueFechamento; // 7: the tanks' closing measurements
    Currency perdasSobras;      // 8: 7 - 6 (losses negative, gains positive)
    Currency valorVendas;       // 10.1: 5.7 x the pump price, to the cent
};

TotaisFolhaLmc calcularFolhaLMC(const std::vector<LinhaTanqueLmc>& tanques, const std::vector<RecebimentoLmc>& recebidos,
                                const std::vector<VendaBicoLmc>& vendas, Currency precoBomba);

// The restrictions of a day: "Estoque de Abertura, ", "Estoque de Fechamento, ", "Preço na bomba, " for
// each of those that is zero, appended in that order to what `texto` already holds; "Sem restrições."
// when none was appended.
QString restricoesLMC(QString texto, Currency estoqueAbertura, Currency estoqueFechamento, Currency precoBomba);
// The text of a day without restrictions.
QString semRestricoes();

// A volume as plain decimal text: '.' as separator, no grouping, no trailing zeros ("8000", "2980.5",
// "-30").
QString textoVolume(Currency v);

} // namespace postos
