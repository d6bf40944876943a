// The derivatives of the standard functions of the bare variable, in the
// order the dispatcher tries them. COSECH and COT share their kind (and so
// their explanation file).
//
// ARCSEC and ARCCOSEC take the modulus of the variable, as ARCCOSECH does:
// arcsec rises and arccosec falls on both branches of their domain, for
// x < -1 as well as for x > 1.
#include "solver/differentiate.h"

namespace tangra {

const std::array<FunctionDerivative, kFunctionDerivativeRows> kFunctionDerivatives = {{
    {"SIN(", "COS(%)", 358},
    {"SINH(", "COSH(%)", 359},
    {"COS(", "-SIN(%)", 360},
    {"COSH(", "SINH(%)", 361},
    {"TAN(", "SEC(%)^2", 362},
    {"TANH(", "SECH(%)^2", 363},
    {"LN(", "1/(%)", 364},
    {"LOG(", "1/(%)*LOG(e)", 365},
    {"COSEC(", "-COSEC(%)*COT(%)", 366},
    {"COSECH(", "-COSECH(%)*COTH(%)", 367},
    {"COT(", "-COSEC(%)^2", 367},
    {"COTH(", "-COSECH(%)^2", 368},
    {"SEC(", "SEC(%)*TAN(%)", 369},
    {"SECH(", "-SECH(%)*TANH(%)", 370},
    {"ARCSIN(", "1/(1-%^2)^(1/2)", 371},
    {"ARCSINH(", "1/(1+%^2)^(1/2)", 372},
    {"ARCCOS(", "-1/(1-%^2)^(1/2)", 373},
    {"ARCCOSH(", "1/(%^2-1)^(1/2)", 374},
    {"ARCTAN(", "1/(1+%^2)", 375},
    {"ARCTANH(", "1/(1-%^2)", 376},
    {"ARCCOSEC(", "-1/(ABS(%)*(%^2-1)^(1/2))", 377},
    {"ARCCOSECH(", "-1/(ABS(%)*(1+%^2)^(1/2))", 378},
    {"ARCCOT(", "-1/(1+%^2)", 379},
    {"ARCCOTH(", "1/(1-%^2)", 380},
    {"ARCSEC(", "1/(ABS(%)*(%^2-1)^(1/2))", 381},
    {"ARCSECH(", "-1/(%*(1-%^2)^(1/2))", 382},
}};

}  // namespace tangra
