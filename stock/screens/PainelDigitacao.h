#pragma once
// The entry panel "Digitação" of the stock documents: a product by code, barcode or the product
// picker (an empty code), its grade through the grade picker when the branch has grade rows of it, the
// counted quantity and its split between deposit and shelves (the two parts always add up to the
// quantity; a ticked "Persistir" puts the whole quantity on its side). The document owns the
// "&Confirmar": it reads produto, grade and divisao() and writes its row.
//
//   pnl = new PainelDigitacao(this);
//   pnl->filial = glb_filial;
//   pnl->aoConfirmar = [this] { ... };
//   pnl->abrirNovo();

#include "platform/db/Currency.h"
#include "stock/Documento.h"

#include <QFrame>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PainelDigitacao : public QFrame {
    Q_OBJECT
public:
    explicit PainelDigitacao(QWidget* parent);

    QString filial;                                 // the branch whose products are read
    QString grade = QStringLiteral("nenhuma");      // chosen at the look-up
    bool alterarItem = false;                       // the panel confirms an alteration
    bool persistirAoConfirmar = true;               // leaving the quantity with "Persistir" goes to "&Confirmar"
    std::optional<estoque::ProdutoEstoque> produto; // read at the look-up
    std::function<void()> aoConfirmar;
    std::function<void()> aoCancelar;

    QLabel* lblDescricao;
    QLineEdit* txtcodigo;
    QLineEdit* txtqtd;
    QLineEdit* txtdeposito;
    QLineEdit* txtqtdprat;
    QCheckBox* chkCodBarras; // "Pesquisa por Cód. Barras"
    QCheckBox* chkPersistirDep;
    QCheckBox* chkPersistirPrat;
    QPushButton* btCancelar;
    QPushButton* btConfirmar;

    // Shown for a new row: fields reset, code enabled and focused.
    void abrirNovo();
    // Shown for a row's alteration: the product's code locked, its counted quantity selected.
    void abrirAlteracao(const estoque::ProdutoEstoque& p, Currency quantidade, const QString& gradeDaLinha);
    // Fields back to empty and "0.00", the product forgotten.
    void limpar();
    // The quantity typed (nothing when it is not a number).
    std::optional<Currency> quantidade() const;
    // The split as the fields hold it, with a ticked "Persistir" applied again.
    estoque::Divisao divisao() const;
    estoque::Persistir persistir() const;

    // Handlers (the focus moving between the fields runs them).
    void txtcodigoExit();
    void txtqtdExit();
    void parteEnter();
    void txtdepositoExit();
    void txtqtdpratExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrar(const estoque::Divisao& d);
    estoque::Divisao lida() const;
};
