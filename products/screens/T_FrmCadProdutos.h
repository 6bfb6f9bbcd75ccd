#pragma once
// "Cadastro de produtos": registers new products one after the other in the product table of the
// branch chosen in the product register. The register creates it, sets `filial` (first five
// characters of its branch selector) and, for a linked product, `codigoVinculado`, lblTitulo and
// Edit3, and shows it modally; afterwards it re-reads its list.

#include "products/CadastroProduto.h"
#include "products/screens/T_FrmProdutoBase.h"

class QListWidget;

class T_FrmCadProdutos : public T_FrmProdutoBase {
    Q_OBJECT
public:
    explicit T_FrmCadProdutos(QWidget* owner = nullptr);

    QString filial = QStringLiteral("00001"); // the register's branch
    QString filialTexto;                      // the register's branch selector text (caption)
    QString codigoVinculado;
    QString db_origem;
    QListWidget* chklistfilial; // "Filiais cadastradas "
    QLabel* lblUltimo;          // last product registered
    // After a registration: the fields of every tab the next product keeps from the one just registered
    // (those that no longer hold what the form opened with), so that none of them passes unseen; told
    // again at each change of a field, so a field set back or changed leaves the list.
    QLabel* lblMantidos;

    void FormShow();
    void txtCodigoEnter(); // the code proposal
    bool txtCodigoExit();  // the code check; false: refused
    // The code in the management database (db_origem): its product taken over, or a code of its own
    // accepted by the operator; false: refused.
    bool conferirGestao(const QString& codigo);
    void btConfirmarClick();
    // The ticked branch entries.
    QStringList filiaisMarcadas() const;
    // The fields kept for the next product that differ from the opening form: caption and content.
    QStringList camposMantidos() const;
    // The code-proposal switch (kept for the life of the program).
    static bool& propoeCodigo();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString tabela() const;
    QString empresa(const char* coluna) const;
    void limparCampos();
    void mostrarMantidos();
    void vigiarMantidos();
    bool mostrado_ = false;
    QHash<QWidget*, QString> iniciais_; // what each field held when the form opened
    QHash<QWidget*, QString> deixados_; // what each field held when the last product was registered
    class QScrollArea* rolagemMantidos_ = nullptr;
};
