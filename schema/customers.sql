-- Customers, CRM and loyalty. The customer table is created by the checkout's file with the columns
-- the sale recording needs; the customer record completes it here with every column it keeps. The
-- spouse's and guarantor's professions take the same width as a profession, so a renamed profession
-- always fits them.

ALTER TABLE clientes
  MODIFY COLUMN apelido VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profissao VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profissaoconj VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS profissaoaval VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS conjuge VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone2 VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS celular VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS fax VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS email VARCHAR(45) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS site VARCHAR(100) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS mapa LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS inscricao VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS identidade VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nascimento DATE NULL,
  ADD COLUMN IF NOT EXISTS pai VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS mae VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS localtrabalho VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS observacao LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS datacobranca DATE NULL,
  ADD COLUMN IF NOT EXISTS cobrarnovencimento CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS credito DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ndiascobranca INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS endereco2 VARCHAR(50) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cep2 VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairro2 VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidade2 VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estado2 VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS enderecotrab VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ceptrab VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairrotrab VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadetrab VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadotrab VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS salario DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS telefonetrab VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS localtrabconj VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cpfconj VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS identidadeconj VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nascimentoconj DATE NULL,
  ADD COLUMN IF NOT EXISTS enderecoconj VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cepconj VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairroconj VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadeconj VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadoconj VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS salarioconj DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS telefoneconj VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS avalista VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS localtrabaval VARCHAR(25) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cpfavalista VARCHAR(14) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS identidadeaval VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS nascimentoaval DATE NULL,
  ADD COLUMN IF NOT EXISTS enderecoaval VARCHAR(40) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cepaval VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bairroaval VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cidadeaval VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadoaval VARCHAR(2) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rendaavalista DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS telefoneaval VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datacadastro DATE NULL,
  ADD COLUMN IF NOT EXISTS saldo DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operador VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS data DATE NULL,
  ADD COLUMN IF NOT EXISTS codarea VARCHAR(4) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS area VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS sexo CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS estadocivil VARCHAR(11) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valorcontrato DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentualsalario DECIMAL(12,5) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vendedor VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS servico VARCHAR(60) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS desconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS datalimitedesconto DATE NULL,
  -- An Argon2id string (site access), never a digest of the CPF.
  ADD COLUMN IF NOT EXISTS senha VARCHAR(255) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tiporesidencia VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS valoraluguel DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS outrasrendas DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS totalrenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS referencias LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS atualizarpelosalario CHAR(1) NOT NULL DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS tipo VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS diasprimeirovencimento INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cobrarnodia INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proprietario VARCHAR(30) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS datacontrato DATE NULL,
  ADD COLUMN IF NOT EXISTS validadecontrato DATE NULL,
  ADD COLUMN IF NOT EXISTS obsservicos LONGTEXT NULL,
  ADD COLUMN IF NOT EXISTS cnpjtrab VARCHAR(18) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoEndereco VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tipoBairro VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS tempotrabalho INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cfopnfe VARCHAR(5) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS csticms VARCHAR(3) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS icms DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS icmsst DECIMAL(7,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mva DECIMAL(7,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sequenciarota INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS operadoralteracao VARCHAR(10) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ultpagamento DATE NULL,
  ADD COLUMN IF NOT EXISTS ultvrpago DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ncartas INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dataultcarta DATE NULL,
  ADD COLUMN IF NOT EXISTS cartaofidelidade VARCHAR(20) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS databoleto DATE NULL,
  ADD COLUMN IF NOT EXISTS dataalteracaosenha DATETIME NULL,
  ADD COLUMN IF NOT EXISTS ativo CHAR(1) NOT NULL DEFAULT 'S',
  ADD COLUMN IF NOT EXISTS datadesativo DATE NULL,
  ADD COLUMN IF NOT EXISTS marcado CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS telefone3 VARCHAR(16) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS renda DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ultvencimento DATE NULL,
  ADD COLUMN IF NOT EXISTS chequedevolvido CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS cobranca CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS codigoserv INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valorultimocontrato DECIMAL(12,2) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS newsletter CHAR(1) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS complementoEnd VARCHAR(15) NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS ultimoacessointernet DATETIME NULL,
  ADD COLUMN IF NOT EXISTS creditoav DECIMAL(12,2) NOT NULL DEFAULT 0;

-- The searches of the customer list: name prefix (with branch and active marks), CPF, CNPJ and the
-- duplicate look-ups by spouse's CPF, and the other prefix modes.
ALTER TABLE clientes
  ADD INDEX IF NOT EXISTS ix_clientes_nome (Nome),
  ADD INDEX IF NOT EXISTS ix_clientes_cpf (cpf),
  ADD INDEX IF NOT EXISTS ix_clientes_cpfconj (cpfconj),
  ADD INDEX IF NOT EXISTS ix_clientes_cnpj (cnpj),
  ADD INDEX IF NOT EXISTS ix_clientes_pai (pai),
  ADD INDEX IF NOT EXISTS ix_clientes_mae (mae),
  ADD INDEX IF NOT EXISTS ix_clientes_conjuge (conjuge),
  ADD INDEX IF NOT EXISTS ix_clientes_avalista (avalista),
  ADD INDEX IF NOT EXISTS ix_clientes_apelido (apelido);

-- The customer's photo, one per customer: a JPEG stream.
CREATE TABLE IF NOT EXISTS clientesfoto (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  codcli INT NOT NULL,
  fotocli LONGBLOB NULL,
  UNIQUE KEY uq_clientesfoto_codcli (codcli)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The shop's free classification of its customers.
CREATE TABLE IF NOT EXISTS tipocliente (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(20) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- One row per opening of a customer's record for a change.
CREATE TABLE IF NOT EXISTS consultaclientes (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo INT NOT NULL DEFAULT 0,
  data DATE NULL,
  hora TIME NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  filial VARCHAR(50) NOT NULL DEFAULT '',
  cpfcnpj VARCHAR(18) NOT NULL DEFAULT '',
  KEY ix_consultaclientes_codigo (codigo),
  KEY ix_consultaclientes_cpfcnpj (cpfcnpj)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- A new customer's default situation.
INSERT INTO situacaocli (descricao, restritiva)
SELECT 'LIBERADO', 'N' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM situacaocli WHERE descricao = 'LIBERADO');

-- The loyalty prizes: each worth a number of points, redeemed against a customer's loyalty value.
CREATE TABLE IF NOT EXISTS premios (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  descricao VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(10,2) NOT NULL DEFAULT 0,
  custo DECIMAL(14,5) NOT NULL DEFAULT 0,
  preco DECIMAL(14,2) NOT NULL DEFAULT 0,
  pontos DECIMAL(10,2) NOT NULL DEFAULT 0,
  baixarestoque CHAR(1) NOT NULL DEFAULT 'N',
  produtovinculado VARCHAR(20) NOT NULL DEFAULT '0',
  KEY ix_premios_descricao (descricao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The people who buy in a customer's name and on his credit limit.
CREATE TABLE IF NOT EXISTS dependentes (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigocliente INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  nome VARCHAR(30) NOT NULL DEFAULT '',
  telefone VARCHAR(16) NOT NULL DEFAULT '',
  cpf VARCHAR(14) NOT NULL DEFAULT '',
  identidade VARCHAR(15) NOT NULL DEFAULT '',
  nascimento DATE NULL,
  profissao VARCHAR(40) NOT NULL DEFAULT '',
  salario DECIMAL(12,2) NOT NULL DEFAULT 0,
  KEY ix_dependentes_cliente (codigocliente, nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The loyalty points of a loyalty value, by the one rule the program uses everywhere: the number of
-- steps is valor / passo rounded to the nearest whole number, halves to the even one, times the
-- points per step. NULL while the rule is not set (a step or points of zero).
DELIMITER $$
CREATE OR REPLACE FUNCTION pontosfidelidade(pValor DECIMAL(15,4), pPasso DECIMAL(15,4), pPontos DECIMAL(15,4))
RETURNS DECIMAL(19,4) DETERMINISTIC
BEGIN
  DECLARE vA BIGINT;
  DECLARE vB BIGINT;
  DECLARE vQ BIGINT;
  DECLARE vResto BIGINT;
  IF pPasso IS NULL OR pPontos IS NULL OR pPasso <= 0 OR pPontos <= 0 THEN
    RETURN NULL;
  END IF;
  -- In ten-thousandths, so the quotient and the remainder are exact.
  SET vA = ROUND(ABS(IFNULL(pValor, 0)) * 10000);
  SET vB = ROUND(pPasso * 10000);
  SET vQ = vA DIV vB;
  SET vResto = vA - vQ * vB;
  IF 2 * vResto > vB OR (2 * vResto = vB AND vQ MOD 2 = 1) THEN
    SET vQ = vQ + 1;
  END IF;
  RETURN SIGN(IFNULL(pValor, 0)) * vQ * pPontos;
END$$
DELIMITER ;

-- Customer-service calls: who asked, for which customer and service, the operator responsible and
-- the target date; the answers are appended to resposta, one entry after another.
CREATE TABLE IF NOT EXISTS contactos (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATE NULL,
  dataagenda DATE NULL,
  operadoragendado VARCHAR(10) NOT NULL DEFAULT '',
  hora TIME NULL,
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigocliente INT NOT NULL DEFAULT 0,
  cliente VARCHAR(50) NOT NULL DEFAULT '',
  dialogo LONGTEXT NULL,
  resposta LONGTEXT NULL,
  servicosolicitado VARCHAR(30) NOT NULL DEFAULT '',
  codigofilial VARCHAR(10) NOT NULL DEFAULT '',
  solicitante VARCHAR(30) NOT NULL DEFAULT '',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  emailresposta VARCHAR(300) NOT NULL DEFAULT '',
  concluido CHAR(1) NOT NULL DEFAULT 'N',
  dataresolucao DATE NULL,
  concluidopor VARCHAR(10) NOT NULL DEFAULT '',
  contactos INT NOT NULL DEFAULT 0,
  prioridade INT NOT NULL DEFAULT 0,
  anexo CHAR(1) NOT NULL DEFAULT '',
  anexodetalhe VARCHAR(90) NOT NULL DEFAULT '',
  urlanexo VARCHAR(250) NOT NULL DEFAULT '',
  status VARCHAR(30) NOT NULL DEFAULT '',
  departamento VARCHAR(15) NOT NULL DEFAULT '',
  tipo VARCHAR(10) NOT NULL DEFAULT '',
  KEY contactos_cliente (codigocliente),
  KEY contactos_concluido (concluido, operadoragendado)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The form-letter templates, shared by every branch (the branch that wrote one is kept, never used to
-- choose). The title and text may hold "%n" (the customer's first name), the footer "%d" (city and date).
CREATE TABLE IF NOT EXISTS maladireta (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(40) NOT NULL DEFAULT '',
  data DATE NULL,
  titulo VARCHAR(100) NOT NULL DEFAULT '',
  texto LONGTEXT NULL,
  rodape LONGTEXT NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
