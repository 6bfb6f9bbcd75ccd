#pragma once
// The printed LMC book of one fuel for a period: the opening term, one daily sheet per day and the
// closing term. Here are its data (the terms' parameters and the sheets' records, every value as the
// text the page shows); fuel/screens/LivroLmcPaginas.h draws them.
//
//   const auto livro = postos::montarLivroLMC(c, pedido);
//   if (const auto* recusa = std::get_if<postos::RecusaLivro>(&livro)) ... show recusa->mensagem
//   else desenharLivroLMC(std::get<postos::LivroLmc>(livro));

#include "platform/db/Connection.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <variant>
#include <vector>

namespace postos {

// The form's slots: five tanks, three receipts and eight nozzles per sheet.
constexpr int SlotsTanques = 5;
constexpr int SlotsRecebidos = 3;
constexpr int SlotsBicos = 8;

// The sheet numbers: N pages (the days and both terms), the first F and the last L = F + N - 1.
struct NumeracaoLivro {
    int paginas = 0;
    int primeira = 0;
    int ultima = 0;
};
NumeracaoLivro numerarLivro(int dias, int folhaInicial);

// "Contém este litro N (N in words) folhas numeradas eletrônicamente do nº F ao L e serviu para ...".
QString textoAbertura(const NumeracaoLivro& n);

// One daily sheet: the record's fields by name (folhaNR, acumuladomes, produto, data, estoqueAbertura,
// fctotal, volumerecebido, volumedisponivel, valorbomba, vendascalc, vendasdia, estoqueescritural,
// estoquefechamento, perdassobras, abertura1..5, fctanque1..5, nf1nr, nf1data, nf1tanque, nf1volume ..
// nf3volume, vv1tanque, vv1bico, vv1fechamento, vv1abertura, vv1afericoes, vv1vendasbico .. vv8*).
// Every field is present; a slot without data is empty.
using RegistroFolha = QMap<QString, QString>;

// The terms' parameters (nrOrdemLivro, textoAbertura, nome, endereco, bairro, cep, cidade, estado,
// inscricaoEstadual, cnpj, inscricaoMunicipal, distribuidora, captanque, nrRegistro, local,
// nomeProprietario, cpfProprietario, nomeContador, crcContador); tipo and paginaX per term.
using ParametrosTermo = QMap<QString, QString>;

struct PedidoLivro {
    QString codigoProduto;
    QDate de, ate;
    QString numeroLivro;
    int folhaInicial = 1;
    bool termoAbertura = true;
    bool termoEncerramento = true;
    QString filial; // the branch whose company data fill the terms
};

struct LivroLmc {
    NumeracaoLivro numeracao;
    ParametrosTermo termo;          // without tipo and paginaX
    std::vector<RegistroFolha> folhas; // in date order
    bool termoAbertura = true;
    bool termoEncerramento = true;
    // The term of that kind, with its tipo and sheet number.
    ParametrosTermo abertura() const;
    ParametrosTermo encerramento() const;
};

struct RecusaLivro {
    QString mensagem;
};

// "Existem movimentações com restrições no período selecionado!\n\rFavor corrigir!"
QString mensagemRestricoes();

// The book of the request: refused when any day of any fuel in the period has restrictions (a day never
// saved counts), or when a day has more tanks, receipts or nozzle lines than its sheet holds.
std::variant<LivroLmc, RecusaLivro> montarLivroLMC(Connection& c, const PedidoLivro& p);

// A money value of the sheet: "R$ " and the amount with '.' grouping and ',' before the cents.
QString textoMoeda(Currency v, int casas = 2);

} // namespace postos
