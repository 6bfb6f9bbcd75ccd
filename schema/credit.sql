-- Customer credit and receipts. Until the black list's register is built, its table carries the
-- columns the customer record reads: rows with excluido 'N' are in force, matched by CPF or CNPJ.

CREATE TABLE IF NOT EXISTS listanegra (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  nome VARCHAR(50) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  cnpj VARCHAR(18) NOT NULL DEFAULT '',
  excluido CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_listanegra_cpf (cpf),
  KEY ix_listanegra_cnpj (cnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
