-- Sales reports, sellers, commissions and staff. A seller is one row per branch and code (the unique
-- key refuses a code two workstations insert at once); the operators' screen offers the active sellers
-- of a branch and the sale receipt prints the seller's name.

CREATE TABLE IF NOT EXISTS vendedores (
  id INT NOT NULL AUTO_INCREMENT,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codigo VARCHAR(3) NOT NULL DEFAULT '',
  nome VARCHAR(30) NOT NULL DEFAULT '',
  ativo CHAR(1) NOT NULL DEFAULT 'S',
  PRIMARY KEY (id),
  UNIQUE KEY ux_vendedores_filial_codigo (codigofilial, codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The seller register's columns: address, goals, commission percentages (by item class A to J and by
-- payment type), documents and contacts, category.
ALTER TABLE vendedores
  ADD COLUMN IF NOT EXISTS endereco VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cotamensal DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cotaqtdmensal DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS a DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS b DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS c DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS d DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS e DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS f DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS h DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS i DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS j DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dinheiro DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cheque DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cartao DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crediario DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS financeira DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS recebimento DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucaovenda DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS devolucaorec DECIMAL(8,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cpf VARCHAR(11) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cnpj VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rg VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone1 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone2 VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao TEXT NULL,
  ADD COLUMN IF NOT EXISTS categoria VARCHAR(12) NOT NULL DEFAULT 'Vendedor',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS senha VARCHAR(20) NOT NULL DEFAULT '';

-- Employees paid in multiples of the minimum wage: the salary follows the wage set in the branch's
-- parameters.
ALTER TABLE funcionarios
  ADD COLUMN IF NOT EXISTS codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS salario DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS qtdsalario DECIMAL(6,2) NOT NULL DEFAULT 0;

-- The sales reports read the closed days' sale items by period and branch.
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_data_filial (data, codigofilial);
-- The sales-by-product detail of one branch groups its items by product: this index hands them over
-- in product order, so the server neither reads the other branches' items nor builds a grouping table.
ALTER TABLE vendaarquivo ADD INDEX IF NOT EXISTS ix_vendaarquivo_filial_codigo (codigofilial, codigo, data);
