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
    {"SIN(", "COS(%)", step_kind::sin_derivative},
    {"SINH(", "COSH(%)", step_kind::sinh_derivative},
    {"COS(", "-SIN(%)", step_kind::cos_derivative},
    {"COSH(", "SINH(%)", step_kind::cosh_derivative},
    {"TAN(", "SEC(%)^2", step_kind::tan_derivative},
    {"TANH(", "SECH(%)^2", step_kind::tanh_derivative},
    {"LN(", "1/(%)", step_kind::ln_derivative},
    {"LOG(", "1/(%)*LOG(e)", step_kind::log_derivative},
    {"COSEC(", "-COSEC(%)*COT(%)", step_kind::cosec_derivative},
    {"COSECH(", "-COSECH(%)*COTH(%)", step_kind::cosech_cot_derivative},
    {"COT(", "-COSEC(%)^2", step_kind::cosech_cot_derivative},
    {"COTH(", "-COSECH(%)^2", step_kind::coth_derivative},
    {"SEC(", "SEC(%)*TAN(%)", step_kind::sec_derivative},
    {"SECH(", "-SECH(%)*TANH(%)", step_kind::sech_derivative},
    {"ARCSIN(", "1/(1-%^2)^(1/2)", step_kind::arcsin_derivative},
    {"ARCSINH(", "1/(1+%^2)^(1/2)", step_kind::arcsinh_derivative},
    {"ARCCOS(", "-1/(1-%^2)^(1/2)", step_kind::arccos_derivative},
    {"ARCCOSH(", "1/(%^2-1)^(1/2)", step_kind::arccosh_derivative},
    {"ARCTAN(", "1/(1+%^2)", step_kind::arctan_derivative},
    {"ARCTANH(", "1/(1-%^2)", step_kind::arctanh_derivative},
    {"ARCCOSEC(", "-1/(ABS(%)*(%^2-1)^(1/2))", step_kind::arccosec_derivative},
    {"ARCCOSECH(", "-1/(ABS(%)*(1+%^2)^(1/2))", step_kind::arccosech_derivative},
    {"ARCCOT(", "-1/(1+%^2)", step_kind::arccot_derivative},
    {"ARCCOTH(", "1/(1-%^2)", step_kind::arccoth_derivative},
    {"ARCSEC(", "1/(ABS(%)*(%^2-1)^(1/2))", step_kind::arcsec_derivative},
    {"ARCSECH(", "-1/(%*(1-%^2)^(1/2))", step_kind::arcsech_derivative},
}};

}  // namespace tangra
