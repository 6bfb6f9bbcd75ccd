#pragma once
// Labels and envelopes for customers ("Etiquetas e Envelopes para clientes"): address labels or
// envelopes, on a laser or inkjet printer (model 1) or a matrix printer (model 2), for the marked
// customers, one customer, or every customer of the customer list's last filter. Writes nothing.

#include "customers/Filtros.h"
#include "platform/ui/Form.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class T_frmEtiquetaCli : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmEtiquetaCli(QWidget* parent = nullptr);

    // From the customer list: its last filter and the code of its current row (0: none).
    std::optional<clientes::FiltroClientes> filtroLista;
    qint64 codigoLista = 0;

    QRadioButton *optEtiquetas, *optEnvelopes;         // "&Opções"
    QCheckBox* chkRemetente;                           // "Imprimir Remetente"
    QRadioButton *modelo1, *modelo2;                   // "Modelos:"
    QRadioButton *filtroMarcados, *filtroUm, *filtroTodos; // "&Filtro de clientes"
    QLineEdit* txtCodigoCli;
    QLabel* lblCodigo;
    QLabel* Image1;
    QPushButton* btImpEtq;   // "&Imprimir"
    QPushButton* btCancelar; // "&Fechar"

    void filtroClick();
    void optOpcoesClick();
    void btImpEtqClick();

protected:
    void primeiraExibicao() override;
};
