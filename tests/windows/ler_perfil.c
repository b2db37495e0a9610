/* Prints a registration file as Windows itself reads it, through the
 * profile API alone: every section, the key names the API lists for it and
 * each key's value, plus the section's lines as GetPrivateProfileSectionA
 * returns them. Bytes outside printable ASCII (and the backslash) are
 * written as \xHH, so the output does not depend on the console's code
 * page.
 *
 *   ler_perfil ARQUIVO
 *
 * Output, one record a line:
 *   S <section>
 *   K <key>=<value>     GetPrivateProfileStringA with the listed key name
 *   L <line>            one line of GetPrivateProfileSectionA
 * Exit status 0, or 2 when the file name is missing. */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void escrever(const char *s)
{
    for (const unsigned char *p = (const unsigned char *)s; *p; ++p) {
        if (*p >= 0x20 && *p < 0x7f && *p != '\\')
            putchar(*p);
        else
            printf("\\x%02X", *p);
    }
}

/* A NUL-separated list ending in two NULs, grown until it fits: the API
 * cuts a list that does not fit at size - 2. */
typedef DWORD (*Lista)(const char *secao, char *buf, DWORD tamanho, const char *arquivo);

static DWORD nomesSecoes(const char *secao, char *buf, DWORD tamanho, const char *arquivo)
{
    (void)secao;
    return GetPrivateProfileSectionNamesA(buf, tamanho, arquivo);
}

static DWORD nomesChaves(const char *secao, char *buf, DWORD tamanho, const char *arquivo)
{
    return GetPrivateProfileStringA(secao, NULL, "", buf, tamanho, arquivo);
}

static DWORD linhasSecao(const char *secao, char *buf, DWORD tamanho, const char *arquivo)
{
    return GetPrivateProfileSectionA(secao, buf, tamanho, arquivo);
}

static char *lista(Lista f, const char *secao, const char *arquivo)
{
    DWORD tamanho = 4096;
    for (;;) {
        char *buf = calloc(tamanho, 1);
        if (!buf)
            exit(3);
        DWORD n = f(secao, buf, tamanho, arquivo);
        if (n < tamanho - 2)
            return buf;
        free(buf);
        tamanho *= 4;
    }
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "uso: ler_perfil ARQUIVO\n");
        return 2;
    }
    /* LF ends each record, whatever reads the pipe. */
    _setmode(_fileno(stdout), _O_BINARY);
    const char *arquivo = argv[1];
    /* Values are at most 2047 characters in the program; room for more
     * shows whether the API cuts them elsewhere. */
    static char valor[65536];
    char *secoes = lista(nomesSecoes, NULL, arquivo);
    for (const char *s = secoes; *s; s += strlen(s) + 1) {
        printf("S ");
        escrever(s);
        putchar('\n');
        char *chaves = lista(nomesChaves, s, arquivo);
        for (const char *k = chaves; *k; k += strlen(k) + 1) {
            GetPrivateProfileStringA(s, k, "", valor, sizeof valor, arquivo);
            printf("K ");
            escrever(k);
            putchar('=');
            escrever(valor);
            putchar('\n');
        }
        free(chaves);
        char *linhas = lista(linhasSecao, s, arquivo);
        for (const char *l = linhas; *l; l += strlen(l) + 1) {
            printf("L ");
            escrever(l);
            putchar('\n');
        }
        free(linhas);
    }
    free(secoes);
    fflush(stdout);
    return 0;
}
