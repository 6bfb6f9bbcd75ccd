#pragma once
// The printouts of a quotation and of a service order ("ImprimirOrcamento", "ImprimirServico"): a page
// of 66 lines by 96 columns at 12 cpi with the document's heading on every page (lines 1-17), the
// items from line 18 under the parts and services banners, the closing block of totals, an order's
// payments and the shop's warranty text; the standard footer on lines 63-64. Every part of the body
// breaks to a new page past line 62, the closing block, payments and warranty text too. And the options
// panel that chooses the optional columns and totals.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/MolduraTexto.h"
#include "services/ImpressaoDocumento.h"
#include "services/Oficina.h"

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QCheckBox;
class QPushButton;

struct OpcoesImpressaoOficina {
    bool codigo = false, unitario = false, subtotal = false, totalPecas = false, totalServicos = false;
};

// What the page prints: the screen's fields as they stand and what the database gives.
struct DocumentoOficina {
    oficina::Tipo tipo = oficina::Tipo::Orcamento;
    QString numero;            // the number field
    QString abertura, data2;   // "dd/mm/yyyy" (data2: validity of a quotation, finishing date of an order)
    QString usuario;           // the user label ("Usuário: " + responsible operator)
    QString vendedor;          // the seller box's text
    QString item1, item2, item3;
    QString codCliente, nomeCliente; // the screen's (order heading)
    Currency totPecas, totServicos, subtotal, descPecas, descServicos, total;
    oficina::FechamentoOrdem fechamento; // order: cash document and who closed it
    DataSet itens;
    oficina::ClienteImpressao cliente;
    oficina::EmpresaImpressao empresa;
    std::vector<oficina::PagamentoImpressao> pagamentos;
    QStringList garantia;
};

inline constexpr int UltimaLinhaOficina = 62;
inline constexpr int PrimeiraLinhaCorpoOficina = 18;

// The document printed whole (opened and closed) in the frame's workshop variant; the frame gives the
// title and the footer's texts.
report::TextReport relatorioOficina(const DocumentoOficina& d, const OpcoesImpressaoOficina& o,
                                    const report::Moldura& m);

// "Opções de impressão - Orçamento" / "Opções de impressão - OS".
class PainelImpressaoOficina : public QGroupBox {
    Q_OBJECT
public:
    PainelImpressaoOficina(oficina::Tipo tipo, QWidget* parent = nullptr);

    QCheckBox *chkCodigo, *chkUnitario, *chkSubtotal, *chkTotalPecas, *chkTotalServicos, *chkMarcarTodas;
    QPushButton *btnImprimir, *btnSair;

    OpcoesImpressaoOficina opcoes() const;
    // Unticks "Marcar Todas" as the operator's click does (when it was ticked, the five go with it).
    void desmarcarTodas();
    void btnSairClick();
};
